// Qt 5 sorting what console_reportpages_site_bench's record list sorts: a table model answering
// from its rows (no item per cell), a QSortFilterProxyModel over it sorting on the display role
// (numbers compared as numbers), the view with fixed row heights as Qt's documentation
// recommends for many rows.
#include "console_reportpages_site_peer.h"

#include <QAbstractTableModel>
#include <QApplication>
#include <QHeaderView>
#include <QSortFilterProxyModel>
#include <QTableView>

#include "qt_peer.h"

namespace site_peer {
namespace {

// A flat, read-only table whose cells are computed on request from the stored rows; the proxy in
// Table reorders row indexes and leaves the rows themselves in place.
class RecordModel : public QAbstractTableModel {
public:
    explicit RecordModel(const std::vector<Row>& rows) : m_rows(rows) {
        // Time, status and description add three columns to the values: 4 values give 7 columns,
        // with the values at 2 to 5 and the description at 6. The first row sets the width, so the
        // other rows need as many values, since data() indexes them without a check.
        m_columns = rows.empty() ? 3 : static_cast<int>(rows.front().values.size()) + 3;
    }
    int rowCount(const QModelIndex& parent) const override {
        return parent.isValid() ? 0 : static_cast<int>(m_rows.size());
    }
    int columnCount(const QModelIndex& parent) const override {
        return parent.isValid() ? 0 : m_columns;
    }
    QVariant data(const QModelIndex& index, int role) const override {
        // The proxy sorts on the display role by default, so the values returned below are also
        // the sort keys.
        if (role != Qt::DisplayRole || !index.isValid()) return QVariant();
        const Row& row = m_rows[static_cast<std::size_t>(index.row())];
        const int column = index.column();
        if (column == 0) return row.time;
        if (column == 1) return row.status;
        if (column == m_columns - 1) return QString::fromStdString(row.description);
        return row.values[static_cast<std::size_t>(column - 2)];
    }

private:
    std::vector<Row> m_rows;
    int m_columns = 3;
};

class Table : public SortedTable {
public:
    Table(const std::vector<Row>& rows, int width, int height) : m_model(rows) {
        m_proxy.setSourceModel(&m_model);
        m_view.setModel(&m_proxy);
        m_view.verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
        m_view.verticalHeader()->setDefaultSectionSize(20);
        m_view.resize(width, height);
        m_view.show();
        qt_peer::Frame(m_view);
    }
    void Unsort() override {
        // Column -1 makes the proxy fall back to the source model's row order.
        m_proxy.sort(-1);
        qt_peer::Frame(m_view);
    }
    double Sort(int column, bool descending) override {
        const auto start = qt_peer::Clock::now();
        m_proxy.sort(column, descending ? Qt::DescendingOrder : Qt::AscendingOrder);
        // Painting falls inside the timed span, so the result covers sort and frame together.
        qt_peer::Frame(m_view);
        return qt_peer::MillisecondsSince(start);
    }
    double FirstValue(int column) override {
        // Row 0 is the proxy's, hence first in sorted order; an empty table or non-numeric text
        // gives 0.
        return m_proxy.data(m_proxy.index(0, column)).toDouble();
    }

private:
    // Members are destroyed in reverse order, so view and proxy go before the model they point to.
    RecordModel m_model;
    QSortFilterProxyModel m_proxy;
    QTableView m_view;
};

}  // namespace

bool Start() { return qt_peer::Start("console_reportpages_site_bench"); }
void Stop() { qt_peer::Stop(); }

std::unique_ptr<SortedTable> SortedTable::Make(const std::vector<Row>& rows, int width,
                                               int height) {
    return std::make_unique<Table>(rows, width, height);
}

}  // namespace site_peer
