// The static device and picture set dialogs on the headless screen, driven by scripted keys and
// clicks (their file-open dialogs answered by typed paths), and the picture set's install rules
// by tables: which picture is missing first, the extension, where the files go and that the
// maps' picture reader finds them; pictures in English and Chinese
// (<build>/artefacts/console/mapeditors/).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "console/core/notice_box.h"
#include "console/core/resource_ini.h"
#include "console/data/data_host.h"
#include "console/mapeditors/dev_img_install.h"
#include "console/mapeditors/select_dev_img_dialog.h"
#include "console/mapeditors/static_dev_dialog.h"
#include "console/maps/dev_img.h"
#include "platform/paths.h"
#include "testing/dialog_script_owner.h"
#include "testing/skin/skin_dialog_fixture.h"
#include "testing/temp_folder.h"

namespace mapeditors_picture_dialogs_test {

namespace fs = std::filesystem;

class PictureTextHost : public CDataHost {
public:
    CResourceIni texts;
    std::string LoadText(int id) override {
        return id < 0 ? std::string() : CResourceIni::LoadText(&texts, static_cast<unsigned>(id));
    }
};

std::string ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Pictures to choose from, and a program folder of its own for what gets installed.
class PictureFiles {
public:
    PictureFiles() {
        green = files.Write("green.png", "G");
        yellow = files.Write("yellow.png", "Y");
        red = files.Write("red.png", "R");
        gray = files.Write("gray.png", "D");
        plain = files.Write("picture", "P");
        fs::create_directories(files.File("a.folder"));
        dotted = files.Write("a.folder/green", "F");
        saved_ = tarvex::program_folder();
        tarvex::set_program_folder(program.Path());
    }
    ~PictureFiles() { tarvex::set_program_folder(saved_); }
    fs::path Installed(const std::string& set, const std::string& kind,
                       const std::string& file) const {
        return fs::path(program.Path()) / "devimg" / set / kind / file;
    }
    tarvex_test::TempFolder files{"picture_files"};
    tarvex_test::TempFolder program{"picture_program"};
    std::string green, yellow, red, gray, plain, dotted;

private:
    std::string saved_;
};

TEST(DevImgInstall, TheFirstMissingPictureInOrder) {
    PictureFiles f;
    const std::string folder = f.files.File("a.folder");
    const std::string gone = f.files.File("gone.png");
    const struct {
        DevImgPictures pictures;
        int text;
    } cases[] = {
        {{f.green, f.yellow, f.red, f.gray, ""}, 0},
        {{"", f.yellow, f.red, f.gray, ""}, kTextNoGreenPicture},
        {{gone, "", "", "", ""}, kTextNoGreenPicture},
        {{f.green, gone, "", "", ""}, kTextNoYellowPicture},
        {{f.green, f.yellow, folder, f.gray, ""}, kTextNoRedPicture},  // a folder is no picture
        {{f.green, f.yellow, f.red, "", ""}, kTextNoGrayPicture},
        {{f.green, f.yellow, f.red, gone, ""}, kTextNoGrayPicture},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FirstMissingDevImgText(c.pictures), c.text)
            << c.pictures.green << " " << c.pictures.yellow << " " << c.pictures.red << " "
            << c.pictures.gray;
}

TEST(DevImgInstall, TheExtensionComesFromTheFileNameOrStaysAsItWas) {
    const struct {
        const char* path;
        const char* extension;
    } cases[] = {
        {"/p/green.png", "png"},
        {"/p/Green.JPEG", "JPEG"},
        {"/p/set.v2.gif", "gif"},
        {"/p/green", "jpg"},
        {"/p/a.folder/green", "jpg"},
        {"C:\\pics.d\\green", "jpg"},
        {"/p/.png", "jpg"},
        {"/p/green.", "jpg"},
        {"/p/green.p-g", "jpg"},
        {"/p/x.png/../green", "jpg"},
        {"/p/g.b/..\\..\\x", "jpg"},
        {"green.bmp", "bmp"},
        {"", "jpg"},
    };
    for (const auto& c : cases) EXPECT_EQ(DevImgExtension(c.path, "jpg"), c.extension) << c.path;
}

TEST(DevImgInstall, EveryKindGetsTheFivePicturesWhereTheMapReadsThem) {
    PictureFiles f;
    const DevImgPictures pictures{f.green, f.yellow, f.red, f.gray, f.gray};
    EXPECT_EQ(InstallDevImgSet("Topo.7", {"dev1", "Topo.9"}, pictures, "png"), 10);
    for (const char* kind : {"dev1", "Topo.9"}) {
        SCOPED_TRACE(kind);
        EXPECT_EQ(ReadAll(f.Installed("Topo.7", kind, "green.png")), "G");
        EXPECT_EQ(ReadAll(f.Installed("Topo.7", kind, "yellow.png")), "Y");
        EXPECT_EQ(ReadAll(f.Installed("Topo.7", kind, "red.png")), "R");
        EXPECT_EQ(ReadAll(f.Installed("Topo.7", kind, "gray.png")), "D");
        EXPECT_EQ(ReadAll(f.Installed("Topo.7", kind, "disable.png")), "D");
        // The map's reader of picture sets finds each state's picture.
        CDevImg set(1, kind, "png", "stamp");
        EXPECT_EQ(ReadAll(set.GetStateImagePath(3, "Topo.7")), "R");
        EXPECT_EQ(ReadAll(set.GetStateImagePath(0, "Topo.7")), "D");
    }
    // Again over the same set: the files are replaced.
    const std::string newer = f.files.Write("green2.png", "G2");
    EXPECT_EQ(InstallDevImgSet("Topo.7", {"dev1"}, {newer, f.yellow, f.red, f.gray, f.gray}, "png"),
              5);
    EXPECT_EQ(ReadAll(f.Installed("Topo.7", "dev1", "green.png")), "G2");

    // No kinds: nothing is made. A kind name that climbs out stays inside the set's folder.
    EXPECT_EQ(InstallDevImgSet("Topo.8", {}, pictures, "png"), 0);
    EXPECT_FALSE(fs::exists(fs::path(f.program.Path()) / "devimg" / "Topo.8"));
    EXPECT_EQ(InstallDevImgSet("../..", {"../../escape"}, pictures, "png"), 5);
    std::size_t outside = 0;
    for (const auto& entry : fs::recursive_directory_iterator(f.program.Path()))
        if (entry.is_regular_file() &&
            entry.path().string().rfind(f.program.Path() + "/devimg/", 0) != 0)
            ++outside;
    EXPECT_EQ(outside, 0u);
    EXPECT_FALSE(fs::exists(fs::path(f.program.Path()).parent_path() / "escape"));
}

template <class Dialog>
using Step = std::function<void(Dialog&)>;

class PictureDialogsTest : public SkinDialogFixture<::testing::Test> {
protected:
    PictureDialogsTest() : SkinDialogFixture(800, 600, "artefacts/console/mapeditors") {}
    void SetUp() override {
        SkinDialogFixture::SetUp();
        SetDataHost(&host_);
        UseLanguage(1033);
        SetNoticeBoxMode(NoticeBoxMode::kStandardError);
    }
    void TearDown() override {
        SkinDialogFixture::TearDown();
        SetDataHost(nullptr);
    }
    void UseLanguage(LCID locale) {
        SetThreadLocale(locale);
        host_.texts.UseTextModule(textModule_);
        host_.texts.m_pTable->SetLanguage(locale == 1033 ? 1 : 0);
    }
    template <class Dialog>
    INT_PTR Run(Dialog& dialog, std::vector<Step<Dialog>> steps) {
        for (auto& step : steps)
            step = [step = std::move(step)](Dialog& d) {
                step(d);
                if (::IsWindow(d.m_hWnd)) ::PostMessage(d.m_hWnd, WM_NULL, 0, 0);
            };
        return RunDialogScriptWith<Dialog>(std::move(steps), [&dialog](CWnd& owner) {
            dialog.m_pParentWnd = &owner;
            return dialog.DoModal();
        });
    }
    // Presses a browse button; the file-open dialog it opens reads the typed path and Enter.
    template <class Dialog>
    Step<Dialog> Browse(int button, const std::string& path) {
        return [this, button, path](Dialog& d) {
            display_->TypeText(path);
            display_->PressKey(VK_RETURN);
            HWND control = ::GetDlgItem(d.m_hWnd, button);
            ::SendMessage(d.m_hWnd, WM_COMMAND, MAKEWPARAM(button, BN_CLICKED),
                          reinterpret_cast<LPARAM>(control));
        };
    }
    template <class Dialog>
    static Step<Dialog> SetText(int id, const std::string& text) {
        return [id, text](Dialog& d) { d.SetDlgItemText(id, text.c_str()); };
    }
    template <class Dialog>
    static Step<Dialog> Press(int id) {
        return [id](Dialog& d) { ::SendMessage(d.m_hWnd, WM_COMMAND, id, 0); };
    }
    static std::string ItemText(CWnd& d, int id) {
        CString text;
        d.GetDlgItemText(id, text);
        return text.str();
    }
    std::string Text(int id) { return host_.LoadText(id); }
    PictureTextHost host_;
};

TEST_F(PictureDialogsTest, TheStaticDeviceDialogCaptionPresetAndPicture) {
    PictureFiles f;
    const CString preset("Rack 4");
    const struct {
        int captionFlag;
        const CString* preset;
        int okText;
        std::string shownName;
    } cases[] = {
        {1, nullptr, CStaticDevDialog::kTextEditCaption, "UPS"},
        {0, nullptr, CStaticDevDialog::kTextAddCaption, "UPS"},
        {0, &preset, CStaticDevDialog::kTextAddCaption, "Rack 4"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shownName + " " + std::to_string(c.captionFlag));
        CStaticDevDialog dialog;
        dialog.m_nCaptionFlag = c.captionFlag;
        dialog.m_pPresetName = c.preset;
        dialog.m_strName = "UPS";
        std::string ok, name;
        const INT_PTR result = Run<CStaticDevDialog>(
            dialog, {[&](CStaticDevDialog& d) {
                         ok = ItemText(d, IDOK);
                         name = ItemText(d, CStaticDevDialog::kNameEdit);
                     },
                     Browse<CStaticDevDialog>(CStaticDevDialog::kPictureButton, f.green),
                     [](CStaticDevDialog& d) {
                         ::CheckDlgButton(d.m_hWnd, CStaticDevDialog::kFlagCheck, BST_CHECKED);
                     },
                     Press<CStaticDevDialog>(IDOK)});
        ASSERT_EQ(result, IDOK);
        EXPECT_EQ(ok, Text(c.okText));
        EXPECT_EQ(name, c.shownName);
        EXPECT_EQ(dialog.m_strName.str(), c.shownName);
        EXPECT_EQ(dialog.m_strPicture.str(), f.green);
        EXPECT_EQ(dialog.m_nFlag, 1);
    }
    EXPECT_NE(Text(CStaticDevDialog::kTextEditCaption), Text(CStaticDevDialog::kTextAddCaption));

    // Escape leaves the caller's values.
    CStaticDevDialog dialog;
    dialog.m_strPicture = "old.png";
    EXPECT_EQ(Run<CStaticDevDialog>(dialog,
                                    {SetText<CStaticDevDialog>(CStaticDevDialog::kPictureEdit, "x"),
                                     [this](CStaticDevDialog&) { display_->PressKey(VK_ESCAPE); }}),
              IDCANCEL);
    EXPECT_EQ(dialog.m_strPicture.str(), "old.png");
}

TEST_F(PictureDialogsTest, ThePictureSetNamesEachMissingPictureInOrderThenInstalls) {
    PictureFiles f;
    CSelectDevImgDialog dialog;
    dialog.m_strSetName = "Topo.3";
    dialog.m_kindNames = {"dev1", "dev2"};
    std::vector<std::string> notices;
    auto ok = [&](CSelectDevImgDialog& d) {
        testing::internal::CaptureStderr();
        ::SendMessage(d.m_hWnd, WM_COMMAND, IDOK, 0);
        notices.push_back(testing::internal::GetCapturedStderr());
    };
    using D = CSelectDevImgDialog;
    const INT_PTR result = Run<D>(
        dialog, {ok, Browse<D>(D::kGreenButton, f.green), ok, SetText<D>(D::kYellowEdit, f.yellow),
                 ok, SetText<D>(D::kRedEdit, f.red), ok, Browse<D>(D::kGrayButton, f.gray),
                 [&](D& d) { EXPECT_EQ(d.m_strDisable.str(), f.gray); }, ok});
    ASSERT_EQ(result, IDOK);
    const int expected[] = {kTextNoGreenPicture, kTextNoYellowPicture, kTextNoRedPicture,
                            kTextNoGrayPicture};
    ASSERT_EQ(notices.size(), 5u);
    for (std::size_t i = 0; i < 4; ++i) {
        const std::string text = Text(expected[i]);
        ASSERT_FALSE(text.empty());
        EXPECT_NE(notices[i].find(text), std::string::npos) << i << ": " << notices[i];
    }
    EXPECT_EQ(notices[4], "") << "the last OK installs without a notice";
    EXPECT_EQ(dialog.m_strExtension.str(), "png");
    EXPECT_EQ(dialog.m_strDisable.str(), f.gray);
    EXPECT_EQ(dialog.m_nCopied, 10);
    EXPECT_EQ(ReadAll(f.Installed("Topo.3", "dev2", "disable.png")), "D");
}

TEST_F(PictureDialogsTest, AGreenPictureWithoutExtensionAndAnEmptyKindList) {
    PictureFiles f;
    const struct {
        std::string set;
        std::string green;
        std::vector<std::string> kinds;
        std::string extension;
        int copied;
    } cases[] = {
        {"Topo.5", f.plain, {"dev1"}, "gif", 5},   // no extension: the one set before stays
        {"Topo.6", f.dotted, {"dev1"}, "gif", 5},  // a dot in a folder's name is no extension
        {"Topo.7", f.green, {}, "png", 0},         // nothing to copy, the pictures still checked
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.green);
        CSelectDevImgDialog dialog;
        dialog.m_strSetName = c.set.c_str();
        dialog.m_kindNames = c.kinds;
        dialog.m_strExtension = "gif";
        using D = CSelectDevImgDialog;
        ASSERT_EQ(
            Run<D>(dialog, {SetText<D>(D::kGreenEdit, c.green),
                            SetText<D>(D::kYellowEdit, f.yellow), SetText<D>(D::kRedEdit, f.red),
                            SetText<D>(D::kGrayEdit, f.gray), Press<D>(IDOK)}),
            IDOK);
        EXPECT_EQ(dialog.m_strExtension.str(), c.extension);
        EXPECT_EQ(dialog.m_nCopied, c.copied);
        if (c.copied > 0) {
            EXPECT_EQ(ReadAll(f.Installed(c.set, "dev1", "green." + c.extension)),
                      ReadAll(c.green));
        } else {
            EXPECT_FALSE(fs::exists(fs::path(f.program.Path()) / "devimg" / c.set));
        }
    }
}

TEST_F(PictureDialogsTest, Pictures) {
    for (const LCID language : {LCID{1033}, LCID{2052}}) {
        UseLanguage(language);
        const std::string suffix = language == 1033 ? "_en" : "_zh";
        CStaticDevDialog device;
        device.m_nCaptionFlag = 0;
        device.m_strName = language == 1033 ? "Cabinet" : "机柜";
        device.m_strPicture = "/opt/pictures/cabinet.png";
        Run<CStaticDevDialog>(device,
                              {[&](CStaticDevDialog&) { Shot("static_dev_dialog" + suffix); },
                               Press<CStaticDevDialog>(IDCANCEL)});
        CSelectDevImgDialog set;
        set.m_strGreen = "/opt/pictures/router_green.png";
        set.m_strYellow = "/opt/pictures/router_yellow.png";
        Run<CSelectDevImgDialog>(
            set, {[&](CSelectDevImgDialog&) { Shot("select_dev_img_dialog" + suffix); },
                  Press<CSelectDevImgDialog>(IDCANCEL)});
    }
}

}  // namespace mapeditors_picture_dialogs_test
