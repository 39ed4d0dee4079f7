// What the list exports read of a list: its header items (text and width in pixels), its rows
// and, per cell, the text and whether the list shows the cell as an image (and which). The
// skinned lists answer through ListExportSourceOf; benchmarks and tests may bring their own.
#pragma once

#include <cstdint>
#include <string>

class CDSListCtrl;
class CDSStatisticList;

class ListExportSource {
public:
    virtual ~ListExportSource() = default;
    virtual int HeaderCount() const = 0;
    virtual std::string HeaderText(int column) const = 0;
    virtual int HeaderWidth(int column) const = 0;
    virtual int RowCount() const = 0;
    virtual std::string CellText(int row, int column) const = 0;
    // True when the list draws the cell as an image (its marker set).
    virtual bool IsImageCell(int row, int column) const = 0;
    virtual int ImageIndex(int row, int column) const = 0;
    // The row's colour (0xAARRGGBB) as the list keeps it on the row's first cell; -1 for none.
    virtual std::int64_t RowColour(int) const { return -1; }
};

// The source of a skinned report list.
class DSListExportSource : public ListExportSource {
public:
    explicit DSListExportSource(CDSListCtrl& list) : m_list(list) {}
    int HeaderCount() const override;
    std::string HeaderText(int column) const override;
    int HeaderWidth(int column) const override;
    int RowCount() const override;
    std::string CellText(int row, int column) const override;
    bool IsImageCell(int row, int column) const override;
    int ImageIndex(int row, int column) const override;
    std::int64_t RowColour(int row) const override;

private:
    CDSListCtrl& m_list;
};

// The source of a skinned statistic list (no image cells).
class StatisticListExportSource : public ListExportSource {
public:
    explicit StatisticListExportSource(CDSStatisticList& list) : m_list(list) {}
    int HeaderCount() const override;
    std::string HeaderText(int column) const override;
    int HeaderWidth(int column) const override;
    int RowCount() const override;
    std::string CellText(int row, int column) const override;
    bool IsImageCell(int, int) const override { return false; }
    int ImageIndex(int, int) const override { return 0; }

private:
    CDSStatisticList& m_list;
};
