// Qt 5 doing what console_events_bench asks of the events pane. The model is filled as Qt's
// documentation recommends for many rows: the rows of one parent appended in one appendRows
// call, on a view whose uniform row heights are set; the four icons are made once.
#include "console_events_peer.h"

#include <QIcon>
#include <QList>
#include <QPixmap>
#include <QScrollBar>
#include <QStandardItem>
#include <QStandardItemModel>
#include <QString>
#include <QTreeView>

#include "qt_peer.h"

namespace events_peer {
using qt_peer::Clock;
using qt_peer::Frame;
using qt_peer::MedianFrame;
using qt_peer::MillisecondsSince;

bool Start() { return qt_peer::Start("console_events_bench"); }
void Stop() { qt_peer::Stop(); }

// The header only declares this type, so callers hold a pointer and never see a QString; MakeNames
// allocates it and FreeNames must delete it.
class Names {
public:
    struct Group {
        QString name;
        std::vector<QString> rules;
        std::vector<bool> disabled;
    };
    QString root;
    std::vector<Group> groups;
};

const Names* MakeNames(const std::string& root, const std::vector<Group>& groups) {
    auto* names = new Names;
    names->root = QString::fromStdString(root);
    for (const Group& group : groups) {
        Names::Group& made = names->groups.emplace_back();
        made.name = QString::fromStdString(group.name);
        for (const std::string& rule : group.rules)
            made.rules.push_back(QString::fromStdString(rule));
        // Measure reads disabled[r] for each rule, so a group needs at least as many flags as
        // rules.
        made.disabled = group.disabled;
    }
    return names;
}

void FreeNames(const Names* names) { delete names; }

namespace {

// QPixmap needs a running Qt GUI application, so Start has to succeed before Measure gets here.
QIcon Filled(Qt::GlobalColor colour) {
    QPixmap pixmap(16, 16);
    pixmap.fill(colour);
    return QIcon(pixmap);
}

}  // namespace

Times Measure(const Names& names, int width, int height) {
    Times t;
    const QIcon rootIcon = Filled(Qt::darkBlue), green = Filled(Qt::green), grey = Filled(Qt::gray),
                blue = Filled(Qt::blue), ringGrey = Filled(Qt::lightGray);
    QStandardItemModel model;
    // Declared after the model, so the view is destroyed first and never outlives the model it
    // points at.
    QTreeView view;
    view.setUniformRowHeights(true);
    view.setHeaderHidden(true);
    view.setModel(&model);
    view.resize(width, height);
    view.show();
    // Painted before the clock starts, so showing the empty view is not counted in fill.
    Frame(view);

    auto start = Clock::now();
    auto* root = new QStandardItem(rootIcon, names.root);
    QList<QStandardItem*> groups;
    groups.reserve(static_cast<int>(names.groups.size()));
    for (const Names::Group& group : names.groups) {
        // A group without rules stays green; otherwise one enabled rule is enough to clear allOff.
        bool allOff = !group.disabled.empty();
        for (const bool off : group.disabled) allOff = allOff && off;
        auto* item = new QStandardItem(allOff ? grey : green, group.name);
        QList<QStandardItem*> rules;
        rules.reserve(static_cast<int>(group.rules.size()));
        for (std::size_t r = 0; r < group.rules.size(); ++r)
            rules.append(new QStandardItem(group.disabled[r] ? ringGrey : blue, group.rules[r]));
        // The item is not in a model yet, so its rules go in without the view being notified. The
        // item now owns them.
        item->appendRows(rules);
        groups.append(item);
    }
    root->appendRows(groups);
    model.appendRow(root);
    // Only the root is opened here; the groups stay closed until the expand step opens some of
    // them.
    view.expand(root->index());
    Frame(view);
    t.fill = MillisecondsSince(start);

    t.scroll = MedianFrame(view, 9, [&](int) {
        view.verticalScrollBar()->triggerAction(QAbstractSlider::SliderPageStepAdd);
    });
    t.expand = MedianFrame(view, 9, [&](int i) {
        // Strides across the list instead of taking neighbours: with 100 groups, i = 1 gives 98
        // and i = 2 gives 95.
        QStandardItem* group = groups.value((1 + 97 * i) % groups.size());
        if (group == nullptr) return;
        view.expand(group->index());
        view.setCurrentIndex(group->index());
        view.scrollTo(group->index());
    });
    t.image = MedianFrame(view, 9, [&](int i) {
        const int g = (i * 37) % groups.size();
        QStandardItem* group = groups.value(g);
        // The sixth rule is the one changed, so a group with five or fewer is left as it is.
        if (group == nullptr || group->rowCount() <= 5) return;
        const bool off = i % 2 == 0;
        group->child(5)->setIcon(off ? ringGrey : blue);
        // The group recounted: grey only when every rule is off.
        bool allOff = group->rowCount() > 0;
        // Copies of a QIcon share its cacheKey, which is why ringGrey must be the same object the
        // rows were filled from. The loop ends at the first rule with another icon.
        for (int r = 0; r < group->rowCount() && allOff; ++r)
            allOff = group->child(r)->icon().cacheKey() == ringGrey.cacheKey();
        group->setIcon(allOff ? grey : green);
    });
    return t;
}

}  // namespace events_peer
