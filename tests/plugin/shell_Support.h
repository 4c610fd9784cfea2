#pragma once

// A fixture for the plug-in shell: the stand-in host with the real DLL, its
// documents in the test's own folder, and the docked window driven only
// through its child windows (tool strip, track bar), as a user would.

#include "core/ncMachine.h"
#include "tests/plugin/TestSupport.h"

#include <windows.h>
#include <commctrl.h>

#include <Scintilla.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

namespace TarvimoTests {

using TarvimoTestHost::DocumentSpec;
using TarvimoTestHost::Language;
using TarvimoTestHost::View;

// The first editor style of a lexer entry.
constexpr int LexerStyle = 50;

// The tool-strip buttons of the docked window, in their order.
enum class Button { Import = 0, Export, Kill, Play, Pause, Previous, Next, Measure, ToolDB, Options };

// A program of one move per line from line 2 on (lines 0 and 1 set up).
inline std::string LinesProgram(int moves) {
    std::string text = "G21 G90 G17\r\nG0 X0 Y0 Z5\r\n";
    for (int i = 1; i <= moves; i++)
        text += "G1 X" + std::to_string(i) + " Y0 F1000\r\n";
    return text;
}

inline std::string ReadFileBytes(const std::wstring& path) {
    std::ifstream in(std::filesystem::path(path), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void WriteFileBytes(const std::wstring& path, const std::string& bytes) {
    std::ofstream out(std::filesystem::path(path), std::ios::binary);
    out << bytes;
}

// The folder of the examples in the source tree, beside the tests.
inline std::filesystem::path ExamplesFolder() {
    return std::filesystem::path(TARVIMO_SOURCE_DIR) / "examples";
}

class ShellTest : public HostTest {
protected:
    std::wstring PathOf(const std::wstring& name) { return (Folder() / name).wstring(); }

    void StartWith(std::vector<DocumentSpec> documents) {
        TarvimoTestHost::StartOptions options;
        options.documents = std::move(documents);
        StartHost(options);
    }

    // One plain document in the main view.
    void StartWithPlain(const std::wstring& name, const std::string& bytes) {
        StartWith({DocumentSpec{PathOf(name), bytes, Language::Plain, View::Main}});
    }

    void Plot() { host.RunCommand(0); }

    HWND Client() const { return host.DockedClient(); }
    HWND Child(const wchar_t* className) const {
        return Client() ? FindWindowExW(Client(), nullptr, className, nullptr) : nullptr;
    }
    HWND TrackBar() const { return Child(TRACKBAR_CLASSW); }
    HWND ToolBar() const { return Child(TOOLBARCLASSNAMEW); }

    int TrackMax() const { return TrackBar() ? static_cast<int>(SendMessageW(TrackBar(), TBM_GETRANGEMAX, 0, 0)) : -1; }
    int TrackPos() const { return TrackBar() ? static_cast<int>(SendMessageW(TrackBar(), TBM_GETPOS, 0, 0)) : -1; }
    bool TrackEnabled() const { return TrackBar() && IsWindowEnabled(TrackBar()); }

    // The view has drawn a program of `moves` moves (the track bar spans
    // them once the load has ended), and the loads that follow have settled.
    bool WaitForMoves(int moves, DWORD timeoutMs = 60000) {
        const bool loaded = host.PumpUntil([&] { return TrackEnabled() && TrackMax() == moves; }, timeoutMs);
        host.PumpFor(300);
        return loaded && TrackMax() == moves;
    }

    // As a click on a tool-strip button.
    void Click(Button button) {
        HWND toolbar = ToolBar();
        ASSERT_NE(toolbar, nullptr);
        TBBUTTON info{};
        ASSERT_TRUE(SendMessageW(toolbar, TB_GETBUTTON, static_cast<WPARAM>(button), reinterpret_cast<LPARAM>(&info)));
        SendMessageW(Client(), WM_COMMAND, MAKEWPARAM(info.idCommand, BN_CLICKED), reinterpret_cast<LPARAM>(toolbar));
    }
    bool ButtonHidden(Button button) const {
        TBBUTTON info{};
        SendMessageW(ToolBar(), TB_GETBUTTON, static_cast<WPARAM>(button), reinterpret_cast<LPARAM>(&info));
        return (info.fsState & TBSTATE_HIDDEN) != 0;
    }

    // As the user dragging the track bar to `id`.
    void DragTrackBar(int id) {
        SendMessageW(TrackBar(), TBM_SETPOS, TRUE, id);
        SendMessageW(Client(), WM_HSCROLL, MAKEWPARAM(TB_THUMBPOSITION, id), reinterpret_cast<LPARAM>(TrackBar()));
    }

    LRESULT Sci(UINT msg, WPARAM wParam = 0, LPARAM lParam = 0, View view = View::Main) {
        return host.Sci(view, msg, wParam, lParam);
    }
    // Replaces the active document's text in `view`, as the user editing it.
    void SetText(const std::string& bytes, View view = View::Main) {
        Sci(SCI_SETTEXT, 0, reinterpret_cast<LPARAM>(bytes.c_str()), view);
        host.PumpFor(50);
    }
    int StyleAt(int position, View view = View::Main) { return static_cast<int>(Sci(SCI_GETSTYLEAT, position, 0, view)); }
    int LineStart(int line, View view = View::Main) { return static_cast<int>(Sci(SCI_POSITIONFROMLINE, line, 0, view)); }
    int CaretPos(View view = View::Main) { return static_cast<int>(Sci(SCI_GETCURRENTPOS, 0, 0, view)); }
    void Bookmark(int line, View view = View::Main) { host.AddBookmark(view, line); }
    void Marker(int line, int marker, View view = View::Main) { Sci(SCI_MARKERADD, line, marker, view); }
    // Moves the caret as the user would; the editor's SCN_UPDATEUI follows.
    void MoveCaret(int line, View view = View::Main) {
        host.GotoLine(view, line);
        host.PumpFor(100);
    }

    // The editor style the default machine's lexer gives the entry `name`.
    static int StyleOf(const wchar_t* name) {
        const auto& entries = Tarvimo::ncMachine::Default().Lexer.LexerEntries;
        for (size_t i = 0; i < entries.size(); i++) {
            if (entries[i].CmdName == name)
                return LexerStyle + static_cast<int>(i);
        }
        ADD_FAILURE() << "no lexer entry " << Narrow(name);
        return -1;
    }
};

} // namespace TarvimoTests
