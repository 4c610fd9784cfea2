#if TARVIMO_HAS_FORMS

// The docked window first: the core's headers must come before <windows.h>.
#include "plugin/NppViewForm.h"

#include "plugin/PlotCommand.h"

#include "plugin/CaretSync.h"
#include "plugin/Colouring.h"
#include "plugin/EditorMessages.h"
#include "plugin/HostMessages.h"
#include "plugin/Main.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

namespace TarvimoNpp {

namespace {

bool shutDown = false;

// The registration record: the host keeps its address, so it lives as long
// as the library and is never released.
NppTbData dockRegistration;
bool dockRegistered = false;

constexpr int TabIconSize = 16;
constexpr uint32_t KeyColour = 0x00FF00FF;  // Fuchsia in a 32-bit DIB pixel (0xAARRGGBB)

uint32_t PixelOf(COLORREF colour) {
    return 0xFF000000u | (static_cast<uint32_t>(GetRValue(colour)) << 16) |
           (static_cast<uint32_t>(GetGValue(colour)) << 8) | GetBValue(colour);
}

// The tab icon: `picture` drawn onto a fully transparent 16 x 16 bitmap with
// an alpha channel, Fuchsia turned into the button-face colour. A picture
// that cannot be drawn leaves the icon transparent.
HICON MakeTabIcon(HBITMAP picture) {
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = TabIconSize;
    info.bmiHeader.biHeight = -TabIconSize;  // top-down
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    HBITMAP canvas = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (!canvas || !bits) {
        if (canvas)
            DeleteObject(canvas);
        return nullptr;
    }
    auto* pixels = static_cast<uint32_t*>(bits);
    std::fill(pixels, pixels + TabIconSize * TabIconSize, 0u);

    BITMAP source{};
    if (picture && GetObjectW(picture, sizeof(source), &source) == sizeof(source)) {
        const int width = std::min<int>(TabIconSize, source.bmWidth);
        const int height = std::min<int>(TabIconSize, std::abs(source.bmHeight));
        HDC from = CreateCompatibleDC(nullptr);
        HDC to = CreateCompatibleDC(nullptr);
        if (from && to && width > 0 && height > 0) {
            HGDIOBJ oldFrom = SelectObject(from, picture);
            HGDIOBJ oldTo = SelectObject(to, canvas);
            const bool drawn = BitBlt(to, 0, 0, width, height, from, 0, 0, SRCCOPY);
            GdiFlush();
            SelectObject(from, oldFrom);
            SelectObject(to, oldTo);
            if (drawn) {
                const uint32_t face = PixelOf(GetSysColor(COLOR_BTNFACE));
                for (int y = 0; y < height; y++) {
                    for (int x = 0; x < width; x++) {
                        uint32_t& pixel = pixels[y * TabIconSize + x];
                        const uint32_t rgb = pixel & 0x00FFFFFFu;
                        pixel = rgb == KeyColour ? face : (0xFF000000u | rgb);
                    }
                }
            }
        }
        if (from)
            DeleteDC(from);
        if (to)
            DeleteDC(to);
    }

    // A colour icon still needs a mask; with an alpha channel it is not used.
    const std::vector<uint8_t> maskBits(TabIconSize * TabIconSize / 8, 0);
    HBITMAP mask = CreateBitmap(TabIconSize, TabIconSize, 1, 1, maskBits.data());
    ICONINFO icon{};
    icon.fIcon = TRUE;
    icon.hbmMask = mask;
    icon.hbmColor = canvas;
    HICON result = mask ? CreateIconIndirect(&icon) : nullptr;
    if (mask)
        DeleteObject(mask);
    DeleteObject(canvas);
    return result;
}

std::wstring DecodeAnsi(const char* bytes, size_t length) {
    if (length == 0)
        return {};
    const int n = static_cast<int>(std::min<size_t>(length, INT32_MAX));
    const int units = MultiByteToWideChar(CP_ACP, 0, bytes, n, nullptr, 0);
    if (units <= 0)
        return {};
    std::wstring text(static_cast<size_t>(units), L'\0');
    MultiByteToWideChar(CP_ACP, 0, bytes, n, text.data(), units);
    return text;
}

void RegisterDock(HWND client) {
    dockRegistration = NppTbData{};
    dockRegistration.hClient = client;
    dockRegistration.pszName = Main::PluginName.data();  // a literal: NUL-terminated, never released
    dockRegistration.dlgID = 0;
    dockRegistration.uMask = DWS_DF_CONT_RIGHT | DWS_ICONTAB | DWS_ICONBAR;
    dockRegistration.hIconTab = Main::tbIcon;
    dockRegistration.pszModuleName = Main::PluginName.data();
    dockRegistered = true;
    TheHost().DmmRegAsDckDlg(&dockRegistration);
}

// The first press makes the docked window. A press whose window cannot be
// had leaves no docked window behind, so that the next press starts afresh.
void FirstPress(const Editor& plotEditor) {
    auto form = std::make_unique<NppViewForm>(std::vector<std::wstring>{ReadWholeText(plotEditor)});
    form->Import.SetVisible(false);
    Main::viewForm = std::move(form);
    NppViewForm& view = *Main::viewForm;
    try {
        Main::fileActive = true;
        view.ncView.SelectionChanged.Add(&OnViewSelectionChanged);
        view.CloseClick.Add(&OnDockClose);
        view.ncView.FileLoaded.Add(&OnViewFileLoaded);
        if (!Main::tbIcon)
            Main::tbIcon = MakeTabIcon(Main::tbBmp_tbTab);
        // Asking for the handle makes the window and starts the view; its
        // start-up, which loads the text, runs once this press has returned.
        HWND client = view.Handle();
        if (!client) {
            Main::fileActive = false;
            Main::viewForm.reset();
            return;
        }
        RegisterDock(client);
    } catch (...) {
        if (!dockRegistered) {
            Main::fileActive = false;
            Main::viewForm.reset();
        }
        throw;
    }
}

void LaterPress(const Editor& plotEditor, const std::wstring& previousFile) {
    NppViewForm& view = *Main::viewForm;
    const Host host = TheHost();
    const std::wstring activePath = ActiveDocumentPath();
    // The previously plotted document loses its colouring; the switch there
    // and back is how the host lets it be reached.
    host.SwitchToFile(previousFile);
    CurrentEditor().ClearDocumentStyle();
    host.SwitchToFile(activePath);
    host.DmmShow(view.Handle());
    view.LoadFromString(ReadWholeText(plotEditor));
    Main::fileActive = true;
}

void Plot() {
    const std::wstring previousFile = Main::currentFile;
    Main::fileActive = false;
    Main::currentFile.clear();
    const Editor plotEditor = CurrentEditor();
    if (!Main::viewForm)
        FirstPress(plotEditor);
    else
        LaterPress(plotEditor, previousFile);
    if (!Main::viewForm)
        return;
    ColourIfPlain(plotEditor.Handle()); // the plot stands whatever the colouring does
}

} // namespace

Editor CurrentEditor() {
    return Editor(TheHost().GetCurrentScintilla() == 1 ? nppData._scintillaSecondHandle
                                                       : nppData._scintillaMainHandle);
}

std::wstring ActiveDocumentPath() {
    return TheHost().GetFullCurrentPath();
}

std::wstring ReadWholeText(const Editor& editor) {
    const int32_t length = std::max(editor.GetLength(), 0);
    std::vector<char> bytes(static_cast<size_t>(length) + 1, '\0');
    editor.GetText(length, bytes.data());
    // A NUL ends the text.
    const size_t n = strnlen(bytes.data(), static_cast<size_t>(length));
    return DecodeAnsi(bytes.data(), n);
}

void PlotFunction() {
    if (shutDown)
        return;
    try {
        Plot();
    } catch (...) {
        // Called straight from the host's command table: nothing may escape.
    }
}

void OnDockClose(NppViewForm*) {
    if (shutDown || !Main::viewForm)
        return;
    const Host host = TheHost();
    host.SwitchToFile(Main::currentFile);
    const std::wstring path = ActiveDocumentPath();
    const Editor editor = CurrentEditor();
    if (Main::currentFile.empty() || path != Main::currentFile)
        return;
    editor.ClearDocumentStyle();
    Main::fileActive = false;
    Main::viewForm->ncView.LoadPart(std::wstring(), std::nullopt, false);
    Main::viewForm->LoadFromString(std::wstring_view());
    Main::currentFile.clear();
}

void ShutdownDockedWindow() {
    shutDown = true;
    try {
        if (Main::viewForm)
            Main::viewForm->ncView.Shutdown();
    } catch (...) {
    }
}

bool ShellShutDown() {
    return shutDown;
}

} // namespace TarvimoNpp

#else

#include "plugin/PlotCommand.h"

// Without the main window's library the DLL has its entry points only.
namespace TarvimoNpp {
void PlotFunction() {}
void ShutdownDockedWindow() {}
bool ShellShutDown() { return false; }
} // namespace TarvimoNpp

#endif
