// The host's ordering of the console's trees as the skinned lists use it: positions asked once
// per row, compared as the console compares them.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "skin/host/skin_host.h"

namespace {

struct Row {
    int id;
};

LPARAM Data(const Row* row) { return reinterpret_cast<LPARAM>(row); }

// Orders rows by the place of their id in a list of ids, as the console's trees do, and counts
// how often it is asked.
class OrderHost : public skin::SkinHost {
public:
    int asked = 0;
    int OrderPosition(LPARAM itemData, const void* order) override {
        ++asked;
        if (itemData == 0 || order == nullptr) return -1;
        const auto& ids = *static_cast<const std::vector<int>*>(order);
        const int id = reinterpret_cast<const Row*>(itemData)->id;
        return static_cast<int>(std::find(ids.begin(), ids.end(), id) - ids.begin());
    }
};

TEST(SkinHostOrderTest, CompareByOrderFollowsThePositionsInTheOrderList) {
    const std::vector<int> order{30, 10, 20};
    Row r10{10}, r20{20}, r30{30}, r99{99}, r98{98};
    OrderHost host;
    skin::SetSkinHost(&host);
    struct Case {
        const char* what;
        const Row* a;
        const Row* b;
        const std::vector<int>* order;
        int result;
    } cases[] = {
        {"earlier first", &r30, &r10, &order, -1},
        {"later first", &r20, &r10, &order, 1},
        {"same row", &r10, &r10, &order, 1},
        {"absent counts as the list's length", &r20, &r99, &order, -1},
        {"both absent: equal positions", &r99, &r98, &order, 1},
        {"no first row", nullptr, &r10, &order, 0},
        {"no second row", &r10, nullptr, &order, 0},
        {"no order", &r10, &r20, nullptr, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(skin::CompareByOrder(Data(c.a), Data(c.b), c.order), c.result) << c.what;
    skin::SetSkinHost(nullptr);
    // Without a host that keeps an order nothing is ordered.
    EXPECT_EQ(skin::CompareByOrder(Data(&r30), Data(&r10), &order), 0);
    EXPECT_EQ(skin::Host().OrderPosition(Data(&r30), &order), -1);
}

TEST(SkinHostOrderTest, PositionsTakenOncePerRowSortLikeTheComparison) {
    const std::vector<int> order{5, 3, 8, 1};
    std::vector<Row> rows{{1}, {7}, {3}, {8}, {5}, {9}, {3}};
    OrderHost host;
    skin::SetSkinHost(&host);
    std::vector<int> positions;
    for (const Row& r : rows) positions.push_back(host.OrderPosition(Data(&r), &order));
    EXPECT_EQ(host.asked, static_cast<int>(rows.size()));
    std::vector<std::size_t> byPositions(rows.size()), byCompare(rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i) byPositions[i] = byCompare[i] = i;
    std::stable_sort(byPositions.begin(), byPositions.end(), [&](std::size_t x, std::size_t y) {
        return skin::CompareOrderPlaces(positions[x], positions[y]) < 0;
    });
    std::stable_sort(byCompare.begin(), byCompare.end(), [&](std::size_t x, std::size_t y) {
        return skin::CompareByOrder(Data(&rows[x]), Data(&rows[y]), &order) < 0;
    });
    EXPECT_EQ(byPositions, byCompare);
    EXPECT_EQ(byPositions, (std::vector<std::size_t>{4, 2, 6, 3, 0, 1, 5}));
    skin::SetSkinHost(nullptr);
}

}  // namespace
