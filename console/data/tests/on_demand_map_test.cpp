#include "console/data/on_demand_map.h"

#include <gtest/gtest.h>

#include <map>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace {

// Keys and values of each tested map kind from small numbers; string keys sort apart from
// their numbers ("10" < "2"), so both orders are exercised.
template <class T>
T Make(int n) {
    if constexpr (std::is_same_v<T, std::string>)
        return "t" + std::to_string(n);
    else
        return static_cast<T>(n);
}

template <class Pair>
class OnDemandMapTest : public ::testing::Test {
public:
    using K = typename Pair::first_type;
    using V = typename Pair::second_type;
    using Holder = OnDemandMap<K, V>;
    using Map = std::map<K, V>;
};

using MapKinds = ::testing::Types<std::pair<std::string, int>, std::pair<int, std::string>,
                                  std::pair<std::string, std::string>>;
TYPED_TEST_SUITE(OnDemandMapTest, MapKinds);

TYPED_TEST(OnDemandMapTest, IsOnePointerWide) {
    EXPECT_EQ(sizeof(typename TestFixture::Holder), sizeof(void*));
}

// Every reading member, const or not, answers "empty" and leaves the map unmade.
TYPED_TEST(OnDemandMapTest, ReadingAnUnmadeMapNeverMakesIt) {
    using K = typename TestFixture::K;
    typename TestFixture::Holder map;
    const auto& constant = map;
    const K key = Make<K>(1);

    EXPECT_TRUE(map.empty());
    EXPECT_EQ(map.size(), 0u);
    EXPECT_EQ(map.count(key), 0u);
    EXPECT_FALSE(map.contains(key));
    EXPECT_TRUE(map.find(key) == map.end());
    EXPECT_TRUE(constant.find(key) == constant.end());
    EXPECT_TRUE(map.begin() == map.end());
    EXPECT_TRUE(constant.begin() == constant.end());
    EXPECT_TRUE(map.View().empty());
    EXPECT_THROW(map.at(key), std::out_of_range);
    EXPECT_THROW(constant.at(key), std::out_of_range);
    EXPECT_EQ(map.erase(key), 0u);
    map.erase(map.begin(), map.end());
    const typename TestFixture::Map none;
    map.insert(none.begin(), none.end());
    int walked = 0;
    for (auto& entry : map) walked += entry.first == key ? 1 : 2;
    for (const auto& entry : constant) walked += entry.first == key ? 1 : 2;
    EXPECT_EQ(walked, 0);
    EXPECT_TRUE(map == none);
    EXPECT_FALSE(map.Made()) << "reading made the map";
}

// One script of writes applied to the holder and to a plain std::map: after every step both
// hold the same entries, and every answer matches.
TYPED_TEST(OnDemandMapTest, WritesBehaveAsStdMapStepByStep) {
    using K = typename TestFixture::K;
    using V = typename TestFixture::V;
    typename TestFixture::Holder map;
    typename TestFixture::Map model;
    auto same = [&](const char* step) {
        SCOPED_TRACE(step);
        EXPECT_EQ(map.size(), model.size());
        EXPECT_EQ(map.empty(), model.empty());
        EXPECT_TRUE(map == model);
        std::vector<std::pair<K, V>> walked(map.begin(), map.end());
        EXPECT_EQ(walked, (std::vector<std::pair<K, V>>(model.begin(), model.end())));
        for (int n = 0; n < 12; ++n) {
            EXPECT_EQ(map.count(Make<K>(n)), model.count(Make<K>(n))) << n;
            EXPECT_EQ(map.contains(Make<K>(n)), model.contains(Make<K>(n))) << n;
        }
    };

    map[Make<K>(3)] = Make<V>(30);
    model[Make<K>(3)] = Make<V>(30);
    EXPECT_TRUE(map.Made());
    same("operator[]");

    auto [at, placed] = map.emplace(Make<K>(10), Make<V>(100));
    auto [modelAt, modelPlaced] = model.emplace(Make<K>(10), Make<V>(100));
    EXPECT_EQ(placed, modelPlaced);
    EXPECT_EQ(at->second, modelAt->second);
    EXPECT_FALSE(map.emplace(Make<K>(10), Make<V>(7)).second) << "emplace replaced an entry";
    model.emplace(Make<K>(10), Make<V>(7));
    same("emplace");

    EXPECT_FALSE(map.try_emplace(Make<K>(3), Make<V>(9)).second);
    EXPECT_TRUE(map.insert({Make<K>(2), Make<V>(20)}).second);
    EXPECT_FALSE(map.insert({Make<K>(2), Make<V>(21)}).second);
    map.insert_or_assign(Make<K>(3), Make<V>(31));
    model.try_emplace(Make<K>(3), Make<V>(9));
    model.insert({Make<K>(2), Make<V>(20)});
    model.insert_or_assign(Make<K>(3), Make<V>(31));
    same("try_emplace, insert, insert_or_assign");
    EXPECT_EQ(map.at(Make<K>(3)), Make<V>(31));
    map.at(Make<K>(2)) = Make<V>(22);
    model.at(Make<K>(2)) = Make<V>(22);
    same("at");

    const typename TestFixture::Map more = {{Make<K>(5), Make<V>(50)}, {Make<K>(6), Make<V>(60)}};
    map.insert(more.begin(), more.end());
    model.insert(more.begin(), more.end());
    same("insert range");

    // Erasing through a found iterator hands back the next entry, as std::map's does.
    auto next = map.erase(map.find(Make<K>(5)));
    auto modelNext = model.erase(model.find(Make<K>(5)));
    ASSERT_EQ(next == map.end(), modelNext == model.end());
    if (next != map.end()) {
        EXPECT_EQ(next->first, modelNext->first);
    }
    EXPECT_EQ(map.erase(Make<K>(2)), 1u);
    EXPECT_EQ(map.erase(Make<K>(2)), 0u);
    model.erase(Make<K>(2));
    same("erase");
    for (auto it = map.begin(); it != map.end(); ++it) it->second = Make<V>(1);
    for (auto& entry : model) entry.second = Make<V>(1);
    same("writing through iterators");

    map.erase(map.begin(), map.end());
    model.clear();
    same("erase all");
    EXPECT_TRUE(map.Made()) << "erasing the last entry is not clear()";
    map[Make<K>(4)];
    model[Make<K>(4)];
    same("operator[] adds a default value");
    map.clear();
    model.clear();
    same("clear");
    EXPECT_FALSE(map.Made()) << "clear kept the map's memory";
}

TYPED_TEST(OnDemandMapTest, CopiesAreApartAndAnEmptyCopyStaysUnmade) {
    using K = typename TestFixture::K;
    using V = typename TestFixture::V;
    typename TestFixture::Holder source;
    typename TestFixture::Holder unmadeCopy(source);
    EXPECT_FALSE(unmadeCopy.Made());

    source[Make<K>(1)] = Make<V>(10);
    typename TestFixture::Holder copy(source);
    copy[Make<K>(1)] = Make<V>(11);
    copy[Make<K>(2)] = Make<V>(20);
    EXPECT_EQ(source.size(), 1u);
    EXPECT_EQ(source.at(Make<K>(1)), Make<V>(10)) << "a copy shares its source's entries";

    typename TestFixture::Holder assigned;
    assigned = copy;
    EXPECT_TRUE(assigned == copy);
    assigned = typename TestFixture::Holder();
    EXPECT_FALSE(assigned.Made()) << "assigning an empty map kept memory";
    assigned = source.View();
    EXPECT_TRUE(assigned == source);
    assigned = assigned;  // NOLINT: self-assignment keeps the entries
    EXPECT_TRUE(assigned == source);
    assigned = assigned.View();
    EXPECT_TRUE(assigned == source);

    typename TestFixture::Holder moved(std::move(copy));
    EXPECT_EQ(moved.size(), 2u);
    EXPECT_FALSE(copy.Made());  // NOLINT: a moved-from holder is unmade by contract
    EXPECT_TRUE(copy.empty());  // NOLINT
    moved.swap(copy);           // NOLINT
    EXPECT_EQ(copy.size(), 2u);
    EXPECT_FALSE(moved.Made());
}

// A write into one holder is never seen through another holder's unmade (shared) empty map.
TYPED_TEST(OnDemandMapTest, WritesNeverReachTheSharedEmptyMap) {
    using K = typename TestFixture::K;
    using V = typename TestFixture::V;
    typename TestFixture::Holder first;
    typename TestFixture::Holder second;
    auto unmadeEnd = second.end();
    first[Make<K>(1)] = Make<V>(1);
    first.Get()[Make<K>(2)] = Make<V>(2);
    EXPECT_TRUE(second.empty());
    EXPECT_TRUE(second.begin() == unmadeEnd);
    EXPECT_TRUE(second.View().empty());
    EXPECT_TRUE(typename TestFixture::Holder().View().empty());
}

}  // namespace
