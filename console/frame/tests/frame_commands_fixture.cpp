#include "frame_commands_fixture.h"

#include "console/core/hq_base_app.h"
#include "console/core/view_event_bus.h"
#include "console/data/key_handle_pool.h"
#include "platform/process.h"

// Gives the application the test's text table (the console sets it at start-up).
class CHqBaseAppTestAccess {
public:
    static void SetTextTable(CHqBaseApp& app, CResourceIni* table) { app.m_pTextTable = table; }
};

namespace frame_commands_test {

using frame_bus_test::BusRecorder;

BEGIN_MESSAGE_MAP(CommandFrame, CWnd)
ON_WM_CLOSE()
ON_MESSAGE(WM_ENTERIDLE, OnEnterIdle)
END_MESSAGE_MAP()

LRESULT CommandFrame::OnEnterIdle(WPARAM reason, LPARAM dialog) {
    const HWND box = reinterpret_cast<HWND>(dialog);
    if (reason != MSGF_DIALOGBOX || box == nullptr) return 0;
    dialogs.push_back(box);
    if (onDialog) onDialog(box);
    ::EndDialog(box, IDCANCEL);
    return 0;
}

void FrameCommandsTest::SetUp() {
    savedLocale_ = GetThreadLocale();
    SkinDialogFixture::SetUp();
    savedMode_ = GetNoticeBoxMode();
    SetNoticeBoxMode(NoticeBoxMode::kStandardError);
    texts_.UseTextModule(textModule_);
    texts_.m_pTable->SetLanguage(1);
    app_ = CHqBaseApp::GetInstance();
    ASSERT_NE(app_, nullptr);
    CHqBaseAppTestAccess::SetTextTable(*app_, &texts_);
    LoadText(1);  // the thread takes the table's locale
    bus_ = std::make_unique<BusRecorder>();
    frame_ = std::make_unique<CommandFrame>(document_);
    frame_->server = server;
    ASSERT_TRUE(frame_->CreateEx(0, nullptr, "Tarvex", WS_POPUP | WS_VISIBLE, 0, 0, 1280, 800,
                                 nullptr, nullptr));
    RegisterViewWindow(kViewCodeMainFrame, frame_->m_hWnd);
    commands_ = std::make_unique<CHqFrameCommands>(*frame_);
    commands_->m_notice = [this](const std::string& text, int type) {
        boxes_.push_back({text, type});
        return answer_;
    };
    auto start = commands_->m_startProgram;
    commands_->m_startProgram = [this, start](const std::string& commandLine, UINT show) {
        const UINT result = start(commandLine, show);
        starts_.push_back({commandLine, show, result});
        return result;
    };
    auto open = commands_->m_openHelpFile;
    commands_->m_openHelpFile = [this, open](const std::string& relativePath) {
        const int result = open(relativePath);
        helpFiles_.emplace_back(relativePath, result);
        return result;
    };
}

void FrameCommandsTest::TearDown() {
    commands_.reset();
    for (auto& pane : panes_)
        if (pane->m_hWnd != nullptr) pane->DestroyWindow();
    panes_.clear();
    if (strip_ && strip_->m_hWnd != nullptr) strip_->DestroyWindow();
    strip_.reset();
    if (frame_ && frame_->m_hWnd != nullptr) frame_->DestroyWindow();
    frame_.reset();
    bus_.reset();
    for (auto it = savedPrograms_.rbegin(); it != savedPrograms_.rend(); ++it)
        tarvex::set_program_mapping(it->first, it->second);
    if (app_ != nullptr) CHqBaseAppTestAccess::SetTextTable(*app_, nullptr);
    CHqBaseApp::DeleteInstance();
    DestroyKeyPoolRegistry();
    SetNoticeBoxMode(savedMode_);
    SkinDialogFixture::TearDown();
    SetThreadLocale(savedLocale_);
}

void FrameCommandsTest::MapProgram(const std::string& name, const std::string& command) {
    savedPrograms_.emplace_back(name, tarvex::mapped_program(name));
    tarvex::set_program_mapping(name, command);
}

void FrameCommandsTest::MakeStripAndPanes() {
    strip_ = std::make_unique<CHqMainMenuView>();
    ASSERT_TRUE(strip_->Create(nullptr, "Main menu", WS_CHILD | WS_VISIBLE,
                               CRect(0, 0, 1280, CHqMainMenuView::kStripHeight), frame_.get(),
                               103));
    RegisterViewWindow(kViewCodeMainMenu, strip_->m_hWnd);
    for (int code : {6, 8, 9, 11}) {
        auto pane = std::make_unique<CHqLeftChildView>();
        ASSERT_TRUE(pane->Create(nullptr, "pane", WS_CHILD | WS_VISIBLE, CRect(0, 50, 250, 700),
                                 frame_.get(), static_cast<UINT>(200 + code)));
        RegisterViewWindow(code, pane->m_hWnd);
        panes_.push_back(std::move(pane));
    }
    display_->PumpUntilIdle();
}

CHqLeftChildView* FrameCommandsTest::Pane(int code) const {
    return dynamic_cast<CHqLeftChildView*>(CWnd::FromHandlePermanent(GetViewWindow(code)));
}

std::vector<std::string> FrameCommandsTest::BoxTexts() const {
    std::vector<std::string> texts;
    for (const Box& box : boxes_) texts.push_back(box.text);
    return texts;
}

void FrameCommandsTest::ExpectNoEffect() const {
    EXPECT_TRUE(boxes_.empty());
    EXPECT_TRUE(starts_.empty());
    EXPECT_TRUE(helpFiles_.empty());
    EXPECT_TRUE(BusRecorder::Events().empty());
    EXPECT_EQ(frame_->closes, 0);
    EXPECT_EQ(frame_->pageInfoCalls, 0);
}

void FrameCommandsTest::ClearJournal() {
    boxes_.clear();
    starts_.clear();
    helpFiles_.clear();
    BusRecorder::Events().clear();
    bus_->ClearJournal();
}

}  // namespace frame_commands_test
