// Qt 5 doing what console_reportpages_bench asks of the interface list, the ESX host grid and the
// vCenter tiles: models that answer from generated data (no item per cell), views with uniform
// row or item sizes, each scrolled to its middle before the timed frames.
#include "console_reportpages_peer.h"

#include <QAbstractListModel>
#include <QAbstractTableModel>
#include <QApplication>
#include <QHeaderView>
#include <QIcon>
#include <QListView>
#include <QPixmap>
#include <QScrollBar>
#include <QTableView>

#include "qt_peer.h"

namespace reportpages_peer {
namespace {

// Feeds a table view and an icon list from models that compute each cell from its index, so memory
// does not grow with the rows. ViewOf holds one model and one widget; Table and Icons set the
// sizes through Widget_ and then call Show, which attaches the model, draws, moves to the middle
// and draws again. Repaint and Step therefore time only later frames, on a view already laid out.
class RowsModel : public QAbstractTableModel {
public:
    RowsModel(int rows, int columns) : m_rows(rows), m_columns(columns) {}
    int rowCount(const QModelIndex& parent) const override { return parent.isValid() ? 0 : m_rows; }
    int columnCount(const QModelIndex& parent) const override {
        return parent.isValid() ? 0 : m_columns;
    }
    QVariant data(const QModelIndex& index, int role) const override {
        // The view also asks for fonts, colours and alignment here; an empty QVariant leaves those
        // at its defaults and builds no string.
        if (role != Qt::DisplayRole || !index.isValid()) return QVariant();
        return QString("Gi%1/%2").arg(index.row()).arg(index.column());
    }

private:
    int m_rows, m_columns;
};

class TilesModel : public QAbstractListModel {
public:
    TilesModel(int count, QIcon icon) : m_count(count), m_icon(std::move(icon)) {}
    int rowCount(const QModelIndex& parent) const override {
        return parent.isValid() ? 0 : m_count;
    }
    QVariant data(const QModelIndex& index, int role) const override {
        if (!index.isValid()) return QVariant();
        if (role == Qt::DisplayRole) return QString("vm-%1").arg(index.row());
        if (role == Qt::DecorationRole) return m_icon;
        return QVariant();
    }

private:
    int m_count;
    QIcon m_icon;
};

template <class Model, class Widget>
class ViewOf : public View {
public:
    template <class... Args>
    explicit ViewOf(Args&&... args) : m_model(std::forward<Args>(args)...) {}
    void Show(int width, int height) {
        m_view.setModel(&m_model);
        m_view.resize(width, height);
        m_view.show();
        // The bar's range follows from the laid-out content, so a frame comes before it is read: a
        // range of 0 to 9,000 gives 4,500, with room for steps both ways.
        qt_peer::Frame(m_view);
        QScrollBar* bar = m_view.verticalScrollBar();
        bar->setValue((bar->minimum() + bar->maximum()) / 2);
        qt_peer::Frame(m_view);
    }
    double Repaint() override {
        const auto start = qt_peer::Clock::now();
        // update() only marks the viewport dirty, so the frame that follows has to lie inside the
        // timed span.
        m_view.viewport()->update();
        qt_peer::Frame(m_view);
        return qt_peer::MillisecondsSince(start);
    }
    double Step(bool down) override {
        const auto start = qt_peer::Clock::now();
        m_view.verticalScrollBar()->triggerAction(down ? QAbstractSlider::SliderSingleStepAdd
                                                       : QAbstractSlider::SliderSingleStepSub);
        qt_peer::Frame(m_view);
        return qt_peer::MillisecondsSince(start);
    }
    Widget& Widget_() { return m_view; }

private:
    // Declared before the widget, so destroyed after it: the view never points at a dead model.
    Model m_model;
    Widget m_view;
};

}  // namespace

// Qt widgets and pixmaps need a running application, so Table and Icons belong between Start and
// Stop.
bool Start() { return qt_peer::Start("console_reportpages_bench"); }
void Stop() { qt_peer::Stop(); }

std::unique_ptr<View> View::Table(int rows, int columns, int rowHeight, int width, int height) {
    auto view = std::make_unique<ViewOf<RowsModel, QTableView>>(rows, columns);
    QTableView& table = view->Widget_();
    // Fixed sections keep rowHeight whatever the cells hold; set before Show, they are in force
    // for its first layout.
    table.verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    table.verticalHeader()->setDefaultSectionSize(rowHeight);
    table.verticalHeader()->hide();
    table.horizontalHeader()->setDefaultSectionSize(90);
    view->Show(width, height);
    return view;
}

std::unique_ptr<View> View::Icons(int count, int cellWidth, int cellHeight, int width, int height) {
    QPixmap pixmap(32, 32);
    pixmap.fill(QColor(70, 130, 180));
    auto view = std::make_unique<ViewOf<TilesModel, QListView>>(count, QIcon(pixmap));
    QListView& list = view->Widget_();
    list.setViewMode(QListView::IconMode);
    list.setMovement(QListView::Static);
    list.setResizeMode(QListView::Adjust);
    // Lets the list measure one item and reuse its size instead of asking about all `count` of
    // them.
    list.setUniformItemSizes(true);
    list.setGridSize(QSize(cellWidth, cellHeight));
    list.setIconSize(QSize(32, 32));
    view->Show(width, height);
    return view;
}

}  // namespace reportpages_peer
