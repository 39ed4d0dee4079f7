// Workbooks and text exports at the sizes an operator's export reaches, each side timed by hand
// three times (medians and spreads printed):
//   workbook_write_10k_x_200  our writer: 10k rows x 200 text cells built and packed into an
//                             .xlsx, against openpyxl's write-only mode writing the same cells
//                             and against libxlsxwriter writing them directly (C calls, the
//                             same text format over the block): our writer's own cost;
//   workbook_read_10k_x_200   the import's reader opening that book and reading every cell,
//                             against openpyxl's read-only mode iterating the same cells;
//   text_export_100k          the padded text export of a 100k-row, 8-column list, against an
//                             fprintf loop writing the same lines;
//   xls_read_10k              a book in the old binary format of 1k rows x 10 cells (texts and
//                             numbers, written once by xlwt) opened by the import's reader and
//                             every cell read, against xlrd opening it and reading the same
//                             cells.
// Sizes can be made smaller with --rows N for a quick look.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include <xlsxwriter.h>

#include "bench_compare.h"
#include "console/controls/list_export.h"
#include "outside_office/excel_book.h"
#include "outside_office/excel_export.h"
#include "testing/temp_folder.h"

namespace {

using Clock = std::chrono::steady_clock;

double Seconds(Clock::time_point since) {
    return std::chrono::duration<double>(Clock::now() - since).count();
}

std::string CellText(int row, int column) {
    return "r" + std::to_string(row) + "c" + std::to_string(column);
}

// Runs python3 with a script; its last line of output is the seconds it measured.
double PythonSeconds(const std::string& folder, const std::string& script, const std::string& arg) {
    const std::string path = folder + "/peer.py";
    if (FILE* file = std::fopen(path.c_str(), "w")) {
        std::fputs(script.c_str(), file);
        std::fclose(file);
    }
    const std::string command = "/usr/bin/python3 '" + path + "' " + arg;
    double seconds = -1;
    if (FILE* pipe = ::popen(command.c_str(), "r")) {
        char line[256];
        while (std::fgets(line, sizeof line, pipe)) seconds = std::atof(line);
        ::pclose(pipe);
    }
    return seconds;
}

std::vector<double> Milliseconds(std::vector<double> seconds) {
    for (double& value : seconds) value *= 1000;
    return seconds;
}

class RowsSource : public ListExportSource {
public:
    explicit RowsSource(int rows) : m_rows(rows) {}
    int HeaderCount() const override { return 8; }
    std::string HeaderText(int column) const override { return "Column " + std::to_string(column); }
    int HeaderWidth(int) const override { return 90; }
    int RowCount() const override { return m_rows; }
    std::string CellText(int row, int column) const override { return ::CellText(row, column); }
    bool IsImageCell(int, int) const override { return false; }
    int ImageIndex(int, int) const override { return 0; }

private:
    int m_rows;
};

const char* kPeerWrite = R"py(
import sys, time, openpyxl
rows, cols, path = int(sys.argv[1]), int(sys.argv[2]), sys.argv[3]
start = time.perf_counter()
b = openpyxl.Workbook(write_only=True)
s = b.create_sheet('Ping')
for r in range(1, rows + 1):
    s.append(['r%dc%d' % (r, c) for c in range(1, cols + 1)])
b.save(path)
print(time.perf_counter() - start)
)py";

const char* kXlsWrite = R"py(
import sys, xlwt
rows, cols, path = int(sys.argv[1]), int(sys.argv[2]), sys.argv[3]
b = xlwt.Workbook(encoding='utf-8')
s = b.add_sheet('Ping')
for r in range(rows):
    for c in range(cols):
        s.write(r, c, 'r%dc%d' % (r + 1, c + 1) if c % 2 == 0 else r * cols + c + 0.5)
b.save(path)
print(0)
)py";

// The same sheet written by libxlsxwriter's C calls: every cell a string in the text format, in
// its constant-memory mode (rows streamed to the file in order, as our writer packs them).
bool WriteWithXlsxwriter(const std::string& path, int rows, int columns) {
    lxw_workbook_options options = {};
    options.constant_memory = LXW_TRUE;
    lxw_workbook* book = workbook_new_opt(path.c_str(), &options);
    if (book == nullptr) return false;
    lxw_worksheet* sheet = workbook_add_worksheet(book, "Ping");
    lxw_format* text = workbook_add_format(book);
    format_set_num_format(text, "@");
    for (int r = 1; r <= rows; ++r)
        for (int c = 1; c <= columns; ++c)
            worksheet_write_string(sheet, static_cast<lxw_row_t>(r - 1),
                                   static_cast<lxw_col_t>(c - 1), CellText(r, c).c_str(), text);
    return workbook_close(book) == LXW_NO_ERROR;
}

const char* kXlsPeerRead = R"py(
import sys, time, xlrd
path = sys.argv[1]
start = time.perf_counter()
b = xlrd.open_workbook(path)
s = b.sheet_by_name('Ping')
n = 0
for r in range(s.nrows):
    for v in s.row_values(r):
        n += 1 if v != '' else 0
print(time.perf_counter() - start)
)py";

const char* kPeerRead = R"py(
import sys, time, openpyxl
path = sys.argv[1]
start = time.perf_counter()
b = openpyxl.load_workbook(path, read_only=True)
n = 0
for row in b['Ping'].iter_rows(values_only=True):
    for v in row:
        n += 1 if v is not None else 0
print(time.perf_counter() - start)
)py";

}  // namespace

int main(int argc, char** argv) {
    const bool check = tarvex_bench::TakeCheckFlag(&argc, argv);
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    int rows = 10000;
    for (int i = 1; i + 1 < argc; ++i)
        if (std::strcmp(argv[i], "--rows") == 0) rows = std::max(10, std::atoi(argv[i + 1]));
    const int columns = 200;
    tarvex_test::TempFolder folder("office-bench");
    const std::string ours = folder.File("ours.xlsx");
    const std::string theirs = folder.File("peer.xlsx");
    const std::string size = std::to_string(rows) + " " + std::to_string(columns);

    const int xlsRows = 1000, xlsColumns = 10;
    const std::string xls = folder.File("cells.xls");
    const bool haveXls = PythonSeconds(folder.Path(), kXlsWrite,
                                       std::to_string(xlsRows) + " " + std::to_string(xlsColumns) +
                                           " '" + xls + "'") == 0 &&
                         office::ExcelBook::IsBinaryWorkbook(xls);
    if (!haveXls) std::printf("xls_read_10k: no book (python3-xlwt missing?), not measured\n");

    std::vector<double> write, peerWrite, direct, read, peerRead, text, floor, xlsRead, xlsPeer;
    for (int pass = 0; pass < 3; ++pass) {
        auto start = Clock::now();
        {
            office::ExcelExport book;
            office::ExcelSheet* sheet = book.Add();
            sheet->SetName("Ping");
            sheet->SetTextFormat(1, 1, rows, columns);
            for (int r = 1; r <= rows; ++r)
                for (int c = 1; c <= columns; ++c) sheet->SetCell(r, c, CellText(r, c));
            book.Save(ours);
        }
        write.push_back(Seconds(start));
        peerWrite.push_back(PythonSeconds(folder.Path(), kPeerWrite, size + " '" + theirs + "'"));
        start = Clock::now();
        if (!WriteWithXlsxwriter(folder.File("direct.xlsx"), rows, columns))
            std::printf("libxlsxwriter could not write its book\n");
        direct.push_back(Seconds(start));

        start = Clock::now();
        {
            office::ExcelBook book;
            book.Open(ours);
            book.SelectSheet("Ping");
            std::string value;
            long filled = 0;
            for (int r = 1; r <= rows; ++r)
                for (int c = 1; c <= columns; ++c) {
                    book.GetCellValue(value, c, r);
                    filled += value.empty() ? 0 : 1;
                }
            if (filled != static_cast<long>(rows) * columns)
                std::printf("read back %ld cells\n", filled);
        }
        read.push_back(Seconds(start));
        peerRead.push_back(PythonSeconds(folder.Path(), kPeerRead, "'" + ours + "'"));

        const RowsSource list(rows * 10);
        start = Clock::now();
        WritePaddedText(list, folder.File("ours.txt"));
        text.push_back(Seconds(start));
        start = Clock::now();
        if (FILE* file = std::fopen(folder.File("floor.txt").c_str(), "wb")) {
            for (int c = 0; c < 8; ++c) std::fprintf(file, "%-15s", list.HeaderText(c).c_str());
            std::fputs("\r\n", file);
            for (int r = 0; r < list.RowCount(); ++r) {
                for (int c = 0; c < 8; ++c) std::fprintf(file, "%-15s", CellText(r, c).c_str());
                std::fputs("\r\n", file);
            }
            std::fclose(file);
        }
        floor.push_back(Seconds(start));

        if (!haveXls) continue;
        start = Clock::now();
        {
            office::ExcelBook book;
            book.Open(xls);
            book.SelectSheet("Ping");
            std::string value;
            long filled = 0;
            for (int r = 1; r <= xlsRows; ++r)
                for (int c = 1; c <= xlsColumns; ++c) {
                    book.GetCellValue(value, c, r);
                    filled += value.empty() ? 0 : 1;
                }
            if (filled != static_cast<long>(xlsRows) * xlsColumns)
                std::printf("xls read back %ld cells\n", filled);
        }
        xlsRead.push_back(Seconds(start));
        xlsPeer.push_back(PythonSeconds(folder.Path(), kXlsPeerRead, "'" + xls + "'"));
    }
    const std::string writeCase = "workbook_write_" + std::to_string(rows / 1000) + "k_x_200";
    const std::string readCase = "workbook_read_" + std::to_string(rows / 1000) + "k_x_200";
    const std::string textCase = "text_export_" + std::to_string(rows / 100) + "k";
    tarvex_bench::SetGoal(writeCase, "openpyxl", 1.0, true);
    tarvex_bench::PrintComparison(writeCase, Milliseconds(write), "ms", "openpyxl",
                                  Milliseconds(peerWrite), "ms");
    tarvex_bench::PrintComparison(writeCase, Milliseconds(write), "ms", "libxlsxwriter",
                                  Milliseconds(direct), "ms");
    tarvex_bench::SetGoal(readCase, "openpyxl", 1.0, true);
    tarvex_bench::PrintComparison(readCase, Milliseconds(read), "ms", "openpyxl",
                                  Milliseconds(peerRead), "ms");
    tarvex_bench::SetGoal(textCase, "fprintf", 3.0, true);
    tarvex_bench::PrintComparison(textCase, Milliseconds(text), "ms", "fprintf",
                                  Milliseconds(floor), "ms");
    if (haveXls)
        tarvex_bench::PrintComparison("xls_read_10k", Milliseconds(xlsRead), "ms", "xlrd",
                                      Milliseconds(xlsPeer), "ms");
    return tarvex_bench::CheckStatus(check);
}
