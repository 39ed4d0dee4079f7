// Pictures from resources and files: the icon image chosen for a size, cursors with their hot
// spot, bitmaps, pictures of custom types, shared handles, the standard icons, damaged
// resources refused, and CImageList over the image lists.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/dc.h"
#include "platform/gdi_surface.h"
#include "platform/image_list_object.h"
#include "platform/resource_images.h"
#include "platform/window.h"
#include "testing/test_paths.h"

namespace {

// Fully opaque, but Canvas::Rgb drops the alpha byte, so a pixel that a draw left untouched reads
// back as 0x102030. The tests use that value to detect transparency.
constexpr std::uint32_t kBack = 0xFF102030;

// A memory DC with a 32-bit bitmap selected into it, so tests can draw through GDI and read the
// result straight from `bits`. The pixels belong to `bitmap` and are valid only while the Canvas
// lives.
struct Canvas {
    Canvas(int w, int h) : width(w) {
        bitmap = tarvex::gfx::CreateDib32(w, h, &bits);
        dc = CreateCompatibleDC(nullptr);
        old = SelectObject(dc, bitmap);
        for (int i = 0; i < w * h; ++i) bits[i] = kBack;
    }
    ~Canvas() {
        // The bitmap has to leave the DC before it is deleted, since GDI does not delete a bitmap
        // that is still selected.
        SelectObject(dc, old);
        DeleteObject(bitmap);
        DeleteDC(dc);
    }
    // Row 0 is the top and rows follow each other without padding. There is no range check, so x
    // and y must lie inside the canvas.
    std::uint32_t Rgb(int x, int y) const { return bits[y * width + x] & 0xFFFFFF; }
    int width;
    HBITMAP bitmap;
    std::uint32_t* bits = nullptr;
    HDC dc;
    HGDIOBJ old;
};

SIZE SizeOf(HICON icon) {
    SIZE s{0, 0};
    tarvex::gfx::GetIconSize(icon, &s);
    return s;
}

// The colour an icon shows at its centre, drawn at its own size.
std::uint32_t CentreColour(HICON icon) {
    // The canvas is exactly as large as the icon, and zero width and height without DI_DEFAULTSIZE
    // draw it unscaled. For a 32 by 32 icon the pixel read is (16, 16); a transparent centre would
    // give the background colour.
    SIZE s = SizeOf(icon);
    Canvas c(s.cx, s.cy);
    EXPECT_TRUE(DrawIconEx(c.dc, 0, 0, icon, 0, 0, 0, nullptr, DI_NORMAL));
    return c.Rgb(s.cx / 2, s.cy / 2);
}

std::string DataPath(const char* name) {
    return tarvex_test::SourcePath("platform/mfc/tests/data/") + name;
}

// Written as 0xRRGGBB to match what Rgb and the masked bitmap pixels give. COLORREF has the
// opposite byte order, so RGB(255, 0, 0) does not equal kRed.
constexpr std::uint32_t kRed = 0xFF0000, kGreen = 0x00FF00, kBlue = 0x0000FF, kYellow = 0xFFFF00;

TEST(ResourceImagesTest, LoadIconTakesTheDeepest32By32Image) {
    for (LPCSTR name :
         {static_cast<LPCSTR>("TEST_ICONS"), static_cast<LPCSTR>(MAKEINTRESOURCE(4100))}) {
        HICON icon = LoadIcon(nullptr, name);
        ASSERT_NE(icon, nullptr);
        EXPECT_EQ(SizeOf(icon).cx, 32);
        EXPECT_EQ(SizeOf(icon).cy, 32);
        EXPECT_EQ(CentreColour(icon), kBlue);  // not the 8-bit green one of the same size
        EXPECT_TRUE(DestroyIcon(icon));        // icons of resources are not shared
    }
    EXPECT_EQ(LoadIcon(nullptr, "NO_SUCH_ICON"), nullptr);
    EXPECT_EQ(LoadIcon(nullptr, "TEST_STRIP"), nullptr);  // a bitmap, not an icon
}

TEST(ResourceImagesTest, LoadImageChoosesTheClosestSize) {
    struct Case {
        int cx, cy;
        UINT flags;
        int made;  // size of the icon made
        std::uint32_t colour;
    };
    // The centre colour tells which stored image was picked (16 red, 32 blue, 48 yellow), while
    // `made` tells the size it was scaled to. Asking for 20 is 4 away from 16 and 12 away from 32,
    // so the red image is used and made 20 wide. Asking for 24 is 8 away from both, so the larger,
    // blue one wins.
    const Case cases[] = {
        {16, 16, 0, 16, kRed},
        {20, 20, 0, 20, kRed},     // 16 is closer than 32
        {48, 48, 0, 48, kYellow},  // the PNG image
        {40, 40, 0, 40, kYellow},  // 32 and 48 equally close: the larger
        {0, 0, 0, 32, kBlue},      // the image for the system size, at its own size
        {0, 0, LR_DEFAULTSIZE, 32, kBlue},
        {24, 24, 0, 24, kBlue},
    };
    for (const Case& c : cases) {
        auto icon =
            static_cast<HICON>(LoadImage(nullptr, "TEST_ICONS", IMAGE_ICON, c.cx, c.cy, c.flags));
        ASSERT_NE(icon, nullptr) << c.cx;
        EXPECT_EQ(SizeOf(icon).cx, c.made) << "asked " << c.cx;
        EXPECT_EQ(CentreColour(icon), c.colour) << "asked " << c.cx;
        DestroyIcon(icon);
    }
}

TEST(ResourceImagesTest, SharedLoadsGiveOneHandleThatSurvivesDestroyIcon) {
    HANDLE a = LoadImage(nullptr, "TEST_ICONS", IMAGE_ICON, 16, 16, LR_SHARED);
    HANDLE b = LoadImage(nullptr, "TEST_ICONS", IMAGE_ICON, 16, 16, LR_SHARED);
    // The size is part of what identifies a shared icon: the same name at 32 must not return the
    // 16 handle.
    HANDLE other = LoadImage(nullptr, "TEST_ICONS", IMAGE_ICON, 32, 32, LR_SHARED);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a, b);
    EXPECT_NE(a, other);
    EXPECT_FALSE(DestroyIcon(static_cast<HICON>(a)));
    // Drawing after the refused DestroyIcon shows that the handle still has its picture.
    EXPECT_EQ(CentreColour(static_cast<HICON>(a)), kRed);
    // Without LR_SHARED the load makes an icon of its own even though a shared one of this name
    // and size exists, and the caller must destroy it.
    HANDLE fresh = LoadImage(nullptr, "TEST_ICONS", IMAGE_ICON, 16, 16, 0);
    EXPECT_NE(fresh, a);
    EXPECT_TRUE(DestroyIcon(static_cast<HICON>(fresh)));
}

TEST(ResourceImagesTest, CursorsKeepTheirHotSpot) {
    auto cursor = static_cast<HICON>(LoadImage(nullptr, "TEST_POINTER", IMAGE_CURSOR, 0, 0, 0));
    ASSERT_NE(cursor, nullptr);
    ICONINFO ii{};
    ASSERT_TRUE(GetIconInfo(cursor, &ii));
    EXPECT_FALSE(ii.fIcon);
    EXPECT_EQ(ii.xHotspot, 3u);
    EXPECT_EQ(ii.yHotspot, 5u);
    // GetIconInfo hands out new bitmaps that the caller owns, so both are deleted after each call,
    // before `ii` is filled again.
    DeleteObject(ii.hbmColor);
    DeleteObject(ii.hbmMask);
    Canvas c(8, 8);
    ASSERT_TRUE(DrawIconEx(c.dc, 0, 0, cursor, 0, 0, 0, nullptr, DI_NORMAL));
    // DrawIconEx puts the picture's corner at (0, 0) and does not shift it by the hot spot, so
    // pixel (3, 5) is the hot spot itself. Its neighbour is transparent and keeps the background.
    EXPECT_EQ(c.Rgb(3, 5), 0xFF00FFu);
    EXPECT_EQ(c.Rgb(4, 5), 0x102030u);
    DestroyCursor(cursor);

    // From a file, and the standard cursors of the window manager with a null instance.
    std::string path = DataPath("images_pointer.cur");
    cursor =
        static_cast<HICON>(LoadImage(nullptr, path.c_str(), IMAGE_CURSOR, 16, 16, LR_LOADFROMFILE));
    ASSERT_NE(cursor, nullptr);
    ASSERT_TRUE(GetIconInfo(cursor, &ii));
    // 6 and 10 are twice the 3 and 5 of the resource cursor.
    EXPECT_EQ(ii.xHotspot, 6u);  // scaled with the picture
    EXPECT_EQ(ii.yHotspot, 10u);
    DeleteObject(ii.hbmColor);
    DeleteObject(ii.hbmMask);
    DestroyCursor(cursor);
    auto arrow = static_cast<HCURSOR>(
        LoadImage(nullptr, IDC_ARROW, IMAGE_CURSOR, 0, 0, LR_SHARED | LR_DEFAULTSIZE));
    EXPECT_EQ(tarvex::user::StandardCursorId(arrow), 32512);
}

TEST(ResourceImagesTest, BitmapsFromResourcesAndFiles) {
    HBITMAP strip = LoadBitmap(nullptr, "TEST_STRIP");
    ASSERT_NE(strip, nullptr);
    BITMAP bm{};
    ASSERT_TRUE(GetObject(strip, sizeof bm, &bm));
    EXPECT_EQ(bm.bmWidth, 4);
    EXPECT_EQ(bm.bmHeight, 2);
    auto px = tarvex::gfx::LockBitmapPixels(strip);
    EXPECT_EQ(px.pixels[0] & 0xFFFFFF, kRed);
    EXPECT_EQ(px.pixels[1] & 0xFFFFFF, 0xFF00FFu);
    // The stride is in bytes, so dividing by 4 gives the pixels in a row, and this is column 1 of
    // the second row. Column 1 is magenta in the first row and red here, so swapped rows would be
    // noticed.
    EXPECT_EQ(px.pixels[px.stride / 4 + 1] & 0xFFFFFF, kRed);  // the bottom-up file read top first
    DeleteObject(strip);

    EXPECT_NE(LoadBitmap(nullptr, MAKEINTRESOURCE(4101)), nullptr);
    EXPECT_EQ(LoadBitmap(nullptr, "NO_SUCH_BITMAP"), nullptr);

    std::string path = DataPath("images_strip.bmp");
    auto stretched =
        static_cast<HBITMAP>(LoadImage(nullptr, path.c_str(), IMAGE_BITMAP, 8, 4, LR_LOADFROMFILE));
    ASSERT_NE(stretched, nullptr);
    ASSERT_TRUE(GetObject(stretched, sizeof bm, &bm));
    EXPECT_EQ(bm.bmWidth, 8);
    px = tarvex::gfx::LockBitmapPixels(stretched);
    // Stretching from 4 to 8 columns turns each source pixel into two: columns 0 and 1 come from
    // the red pixel, columns 2 and 3 from the magenta one.
    EXPECT_EQ(px.pixels[1] & 0xFFFFFF, kRed);
    EXPECT_EQ(px.pixels[2] & 0xFFFFFF, 0xFF00FFu);
    DeleteObject(stretched);
    EXPECT_EQ(
        LoadImage(nullptr, DataPath("missing.bmp").c_str(), IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE),
        nullptr);
    EXPECT_EQ(LoadImage(nullptr, "TEST_STRIP", 7, 0, 0, 0), nullptr);  // no such image type
    // At four bytes a pixel this would take 1,600,000,000 bytes.
    EXPECT_EQ(LoadImage(nullptr, "TEST_STRIP", IMAGE_BITMAP, 20000, 20000, 0),
              nullptr);  // too large to make
}

TEST(ResourceImagesTest, PicturesOfCustomTypesKeepTheirAlpha) {
    HBITMAP straight = tarvex::mfc::LoadImageResource(nullptr, "TEST_PICTURE", "PNG");
    ASSERT_NE(straight, nullptr);
    auto px = tarvex::gfx::LockBitmapPixels(straight);
    // Compared without a mask, unlike the LoadBitmap checks, because the alpha byte is what
    // matters here.
    EXPECT_EQ(px.pixels[0], 0xFFFF0000u);
    EXPECT_EQ(px.pixels[1], 0x8000FF00u);
    DeleteObject(straight);
    HBITMAP pre = tarvex::mfc::LoadImageResource(nullptr, "TEST_PICTURE", "PNG", true);
    ASSERT_NE(pre, nullptr);
    px = tarvex::gfx::LockBitmapPixels(pre);
    // The last argument asks for premultiplied colour: green 0xFF at alpha 0x80 becomes 255 * 128
    // / 255 = 0x80, and alpha itself stays.
    EXPECT_EQ(px.pixels[1], 0x80008000u);
    DeleteObject(pre);

    HBITMAP bmp = tarvex::mfc::LoadImageResource(nullptr, "TEST_STRIP_PICTURE", "IMAGE");
    ASSERT_NE(bmp, nullptr);
    EXPECT_EQ(tarvex::gfx::LockBitmapPixels(bmp).pixels[0], 0xFFFF0000u);  // opaque without alpha
    DeleteObject(bmp);
    EXPECT_EQ(tarvex::mfc::LoadImageResource(nullptr, "TEST_NOT_A_PICTURE", "IMAGE"), nullptr);
    // The type is part of the lookup: this name exists under "PNG" but not under "IMAGE".
    EXPECT_EQ(tarvex::mfc::LoadImageResource(nullptr, "TEST_PICTURE", "IMAGE"), nullptr);
    EXPECT_EQ(tarvex::mfc::LoadImageResource(nullptr, "TEST_PICTURE", nullptr), nullptr);
}

TEST(ResourceImagesTest, DamagedIconResourcesAndFilesAreRefused) {
    EXPECT_EQ(LoadIcon(nullptr, "TEST_BROKEN"), nullptr);
    EXPECT_EQ(LoadImage(nullptr, "TEST_BROKEN", IMAGE_ICON, 0, 0, LR_SHARED), nullptr);
    EXPECT_EQ(
        LoadImage(nullptr, DataPath("images_strip.bmp").c_str(), IMAGE_ICON, 0, 0, LR_LOADFROMFILE),
        nullptr);
    EXPECT_EQ(LoadImage(nullptr, "TEST_ICONS", IMAGE_ICON, -1, 16, 0), nullptr);
    // Every cut of a good icon file is refused or gives a whole icon, never more.
    std::vector<BYTE> file;
    {
        // Binary mode keeps line-end translation from altering the bytes.
        FILE* f = std::fopen(DataPath("images_multi.ico").c_str(), "rb");
        ASSERT_NE(f, nullptr);
        // An int, so that a 0xFF byte is not taken for EOF.
        int ch;
        while ((ch = std::fgetc(f)) != EOF) file.push_back(static_cast<BYTE>(ch));
        std::fclose(f);
    }
    // Guarantees that the loop below tries at least the cuts at 0 and 97.
    ASSERT_GT(file.size(), 100u);
    // The control case: the complete file must load, or the refusals below would prove nothing.
    HICON whole = tarvex::mfc::IconFromIconFile(file.data(), file.size(), 32, 32);
    ASSERT_NE(whole, nullptr);
    DestroyIcon(whole);
    // The buffer stays whole and only the stated length shrinks, so the reader has to respect `n`.
    // The first pass is the empty file.
    for (std::size_t n = 0; n < file.size(); n += 97)
        EXPECT_EQ(tarvex::mfc::IconFromIconFile(file.data(), n, 32, 32), nullptr) << "cut at " << n;
    EXPECT_EQ(tarvex::mfc::IconFromIconFile(nullptr, 100, 32, 32), nullptr);
}

TEST(ResourceImagesTest, StandardIconsAreBuiltInAndShared) {
    struct Case {
        LPCSTR id;
        POINT probe;
        std::uint32_t colour;
    };
    // Each probe is a point whose colour is known for that icon. IDI_HAND and IDI_ERROR are the
    // same identifier, so that icon is probed twice: white at the centre and red near the top.
    const Case cases[] = {
        {IDI_APPLICATION, {16, 7}, 0x2050B0}, {IDI_HAND, {16, 16}, 0xFFFFFF},
        {IDI_ERROR, {16, 4}, 0xE02020},       {IDI_QUESTION, {5, 16}, 0x2F6FD0},
        {IDI_WARNING, {9, 27}, 0xF8D030},     {IDI_INFORMATION, {16, 9}, 0x2F6FD0},
        {IDI_WINLOGO, {16, 20}, 0xFFFFFF},    {IDI_SHIELD, {10, 8}, 0x3070E0},
    };
    for (const Case& c : cases) {
        HICON icon = LoadIcon(nullptr, c.id);
        ASSERT_NE(icon, nullptr);
        EXPECT_EQ(LoadIcon(nullptr, c.id), icon);
        EXPECT_EQ(SizeOf(icon).cx, 32);
        EXPECT_FALSE(DestroyIcon(icon));
        Canvas canvas(32, 32);
        ASSERT_TRUE(DrawIcon(canvas.dc, 0, 0, icon));
        // The identifiers are small integers cast to string pointers. Streaming one as a string
        // would read from an invalid address, so it is printed as a number.
        EXPECT_EQ(canvas.Rgb(c.probe.x, c.probe.y), c.colour) << reinterpret_cast<ULONG_PTR>(c.id);
        EXPECT_EQ(canvas.Rgb(0, 31), 0x102030u) << "a corner stays transparent";
    }
    EXPECT_EQ(LoadIcon(nullptr, IDI_WARNING), LoadIcon(nullptr, IDI_EXCLAMATION));
    EXPECT_EQ(LoadImage(nullptr, IDI_HAND, IMAGE_ICON, 0, 0, LR_SHARED),
              LoadIcon(nullptr, IDI_ERROR));
}

TEST(ImageListObjectTest, CreateAddDrawAndOwnership) {
    CImageList list;
    ASSERT_TRUE(list.Create(2, 2, ILC_COLOR24 | ILC_MASK, 0, 2));
    EXPECT_FALSE(list.Create(2, 2, ILC_COLOR24, 0, 2));  // holds one already
    HBITMAP raw = LoadBitmap(nullptr, "TEST_STRIP");
    ASSERT_NE(raw, nullptr);
    CBitmap strip;
    // From here the CBitmap owns the handle and deletes it when it goes out of scope.
    strip.Attach(raw);
    // The strip is 4 pixels wide and the images 2, so one call adds two images and returns the
    // index of the first. Magenta pixels become the transparent part.
    EXPECT_EQ(list.Add(&strip, RGB(255, 0, 255)), 0);
    EXPECT_EQ(list.GetImageCount(), 2);
    Canvas c(4, 2);
    CDC* dc = CDC::FromHandle(c.dc);
    ASSERT_TRUE(list.Draw(dc, 0, POINT{0, 0}, ILD_TRANSPARENT));
    ASSERT_TRUE(list.Draw(dc, 1, POINT{2, 0}, ILD_TRANSPARENT));
    // Image 0 covers columns 0 and 1, image 1 columns 2 and 3. Strip pixel (1, 0) is magenta, so
    // the background shows there.
    EXPECT_EQ(c.Rgb(0, 0), kRed);
    EXPECT_EQ(c.Rgb(1, 0), 0x102030u);
    EXPECT_EQ(c.Rgb(3, 1), kGreen);
    EXPECT_EQ(CImageList::FromHandle(list.m_hImageList), &list);

    HICON icon = list.ExtractIcon(0);
    ASSERT_NE(icon, nullptr);
    // The list takes its own copy of the picture, so the icon can be destroyed right after.
    // Removing image 2 then restores the count of 2 that the copy below relies on.
    EXPECT_EQ(list.Add(icon), 2);
    DestroyIcon(icon);
    EXPECT_TRUE(list.Remove(2));

    CImageList copy;
    // Makes a separate list, which is why `copy` can still be deleted at the end, after the
    // original list has been destroyed.
    ASSERT_TRUE(copy.Create(&list));
    EXPECT_EQ(copy.GetImageCount(), 2);

    // Detach hands the list over; the object then holds nothing.
    HIMAGELIST handle = list.Detach();
    EXPECT_EQ(list.GetSafeHandle(), nullptr);
    EXPECT_EQ(ImageList_GetImageCount(handle), 2);
    {
        // The inner scope makes the destructor of `other` run before the handle is tested again.
        CImageList other;
        ASSERT_TRUE(other.Attach(handle));
        EXPECT_FALSE(list.Attach(handle));  // owned by `other`
    }
    // `other` destroyed the list with itself.
    EXPECT_FALSE(ImageList_Destroy(handle));
    EXPECT_TRUE(copy.DeleteImageList());
    EXPECT_FALSE(copy.DeleteImageList());
}

TEST(ImageListObjectTest, FromBitmapResourceAndTemporaryObjects) {
    CImageList list;
    ASSERT_TRUE(list.Create(4101, 2, 1, RGB(255, 0, 255)));
    EXPECT_EQ(list.GetImageCount(), 2);
    Canvas c(2, 2);
    // A zero size draws the whole image at its own size. ILD_NORMAL still honours the mask, as the
    // untouched pixel (0, 1) shows.
    ASSERT_TRUE(list.DrawEx(CDC::FromHandle(c.dc), 0, POINT{0, 0}, SIZE{0, 0}, CLR_NONE, CLR_NONE,
                            ILD_NORMAL));
    EXPECT_EQ(c.Rgb(0, 1), 0x102030u);
    EXPECT_EQ(c.Rgb(1, 1), kRed);
    CImageList missing;
    EXPECT_FALSE(missing.Create(4999, 2, 1, RGB(255, 0, 255)));
    // A failed Create leaves the object empty.
    EXPECT_EQ(missing.GetSafeHandle(), nullptr);

    // A handle no object owns: a temporary object shows it and never destroys it.
    HIMAGELIST raw = ImageList_Create(4, 4, ILC_COLOR32, 0, 1);
    CImageList* temp = CImageList::FromHandle(raw);
    ASSERT_NE(temp, nullptr);
    EXPECT_EQ(temp->GetSafeHandle(), raw);
    // Asking again for the same handle gives the same temporary object, not a second one.
    EXPECT_EQ(CImageList::FromHandle(raw), temp);
    EXPECT_FALSE(temp->DeleteImageList());
    // Success here proves that the refused DeleteImageList left the list alive; the test made the
    // handle and has to destroy it.
    EXPECT_TRUE(ImageList_Destroy(raw));
}

}  // namespace
