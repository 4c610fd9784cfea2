/*
 * Gives form tests a window to drive and files to feed it. A test calls MakeForm, then Open, then
 * loads something and waits in Settle or LoadAndSettle, which pump messages until the runs have
 * ended; the handlers hooked in MakeForm meanwhile count loads and log selections. The track bar,
 * progress bar and grid getters ask the controls themselves, so they tell what is displayed. The
 * settings files lie in a TempFolder that outlives the form.
 */
#pragma once

// A main window with its settings files in a temporary folder of its own, a
// message pump, and a count of the control's events as a caller sees them.

#include "forms/ViewForm.h"

#include "tests/common/MessagePump.h"
#include "tests/common/TestFiles.h"

#include <gtest/gtest.h>
#include <windows.h>
#include <commctrl.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace TarvimoFormsTest {

using TarvimoTestPump::PumpFor;
using TarvimoTestPump::PumpUntil;

using TarvimoTestFiles::LinearProgram;

// A folder under %TEMP% that is removed with everything in it.
class TempFolder {
public:
    TempFolder() {
        static int counter = 0;
        wchar_t temp[MAX_PATH];
        GetTempPathW(MAX_PATH, temp);
        // GetTempPathW ends its result with a backslash, so none is added. The process id keeps
        // test processes running at once apart, the counter the folders within one process.
        path_ = std::wstring(temp) + L"tarvimo-forms-" + std::to_wstring(GetCurrentProcessId()) + L"-" +
                std::to_wstring(++counter);
        CreateDirectoryW(path_.c_str(), nullptr);
    }
    ~TempFolder() {
        std::error_code ignored;
        // The overload with an error code does not throw on a file error, which would be fatal in
        // a destructor; a folder that cannot be removed is left behind.
        std::filesystem::remove_all(std::filesystem::path(path_), ignored);
    }
    // A copy would remove the folder while the other object still uses it.
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::wstring& Path() const { return path_; }
    std::wstring File(const std::wstring& name) const { return path_ + L"\\" + name; }

    std::vector<std::wstring> Names() const {
        std::vector<std::wstring> names;
        WIN32_FIND_DATAW data;
        HANDLE find = FindFirstFileW((path_ + L"\\*").c_str(), &data);
        if (find == INVALID_HANDLE_VALUE)
            return names;
        // FindFirstFileW has already filled data with the first entry, so it is handled before the
        // next is asked for.
        do {
            const std::wstring name = data.cFileName;
            if (name != L"." && name != L"..")
                names.push_back(name);
        } while (FindNextFileW(find, &data));
        FindClose(find);
        return names;
    }

private:
    std::wstring path_;
};

inline void WriteBytes(const std::wstring& path, const std::string& bytes) {
    HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    // A failed assertion leaves only this function; the calling test goes on, marked as failed.
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    DWORD written = 0;
    WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
    CloseHandle(file);
}

inline std::string ReadBytes(const std::wstring& path) {
    std::string bytes;
    HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    // Tells a file that cannot be opened from an empty one, which gives an empty string.
    if (file == INVALID_HANDLE_VALUE)
        return "(missing)";
    char buffer[4096];
    DWORD read = 0;
    while (ReadFile(file, buffer, sizeof buffer, &read, nullptr) && read > 0)
        bytes.append(buffer, read);
    CloseHandle(file);
    return bytes;
}

inline std::string Utf8(const std::wstring& text) {
    // The first call measures, the second writes. As the length is passed, no terminating null is
    // counted, and an empty text gives n = 0 and an empty string.
    const int n =
        WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0, nullptr, nullptr);
    std::string out(static_cast<size_t>(n), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), out.data(), n, nullptr, nullptr);
    return out;
}

// A binary STL file of one triangle.
inline void WriteStl(const std::wstring& path) {
    WriteBytes(path, TarvimoTestFiles::OneTriangleStl());
}

class FormTest : public ::testing::Test {
protected:
    // The handlers use selections and onSelection, which are declared after form and so would be
    // destroyed before it. Resetting here ends the form while they and the folder still exist.
    void TearDown() override { form.reset(); }

    std::wstring OptionsPath() const { return folder.File(L"ViewFormOptions.xml"); }
    std::wstring ToolDbPath() const { return folder.File(L"ViewFormToolDB.xml"); }

    // A form on the folder's settings files, with the caller's handlers
    // hooked after the constructor, as the shell does.
    TarvimoViewForm::ViewForm& MakeForm(std::optional<std::vector<std::wstring>> args = std::nullopt) {
        // On a second call the new form is built before the old one is destroyed, so both exist
        // for a moment on the same settings files. The load count and the selections carry on.
        form = std::make_unique<TarvimoViewForm::ViewForm>(std::move(args), OptionsPath(), ToolDbPath());
        form->ncView.FileLoaded.Add([this](TarvimoLib::ncView*) { loads++; });
        form->ncView.SelectionChanged.Add([this](TarvimoLib::ncView*, const TarvimoLib::SelectionChangedEventArgs& e) {
            selections.push_back(e.Id);
            if (onSelection)
                onSelection(e.Id);
        });
        return *form;
    }

    // Makes the window and runs the start-up until every run has ended; the
    // log of selections starts afresh.
    void Open() {
        ASSERT_NE(form->Handle(), nullptr);
        Settle();
        selections.clear();
    }

    // Pumps until no run is in progress and no FileLoaded came for a while.
    void Settle() {
        int seen = -1;
        ULONGLONG quietSince = GetTickCount64();
        const bool settled = PumpUntil(
            [&] {
                // A FileLoaded or a run in progress restarts the quiet time, so a run that follows
                // another within 300 ms is waited for too: with the last activity at 1000 ms, the
                // wait ends after 1300. The initial -1 equals no count, so the first poll starts
                // the time as well.
                if (loads != seen || form->ncView.Processing()) {
                    seen = loads;
                    quietSince = GetTickCount64();
                    return false;
                }
                return GetTickCount64() - quietSince > 300;
            },
            30000);
        ASSERT_TRUE(settled) << "the form's runs did not end";
    }

    void LoadAndSettle(const std::wstring& text) {
        const int before = loads;
        form->LoadFromString(text);
        // Waiting for a FileLoaded first keeps Settle from taking the quiet before this run for
        // its end.
        ASSERT_TRUE(PumpUntil([&] { return loads > before; }));
        Settle();
        selections.clear(); // the resets after each FileLoaded
    }

    int TrackPos() const { return static_cast<int>(SendMessageW(form->TrackBarHandle(), TBM_GETPOS, 0, 0)); }
    int TrackMax() const { return static_cast<int>(SendMessageW(form->TrackBarHandle(), TBM_GETRANGEMAX, 0, 0)); }
    int TrackPage() const { return static_cast<int>(SendMessageW(form->TrackBarHandle(), TBM_GETPAGESIZE, 0, 0)); }
    bool TrackEnabled() const { return IsWindowEnabled(form->TrackBarHandle()) != FALSE; }
    bool ProgressMarquee() const {
        return (GetWindowLongPtrW(form->ProgressBarHandle(), GWL_STYLE) & PBS_MARQUEE) != 0;
    }

    // The property grid's rows as "name=value".
    std::vector<std::wstring> GridRows() const {
        std::vector<std::wstring> rows;
        HWND grid = form->PropertyGridHandle();
        const int count = static_cast<int>(SendMessageW(grid, LVM_GETITEMCOUNT, 0, 0));
        for (int i = 0; i < count; ++i) {
            wchar_t name[256] = {}, value[256] = {};
            LVITEMW item{};
            item.iSubItem = 0;
            item.pszText = name;
            // The size includes the terminating null, so longer texts are cut at 255 characters.
            item.cchTextMax = 256;
            SendMessageW(grid, LVM_GETITEMTEXTW, i, reinterpret_cast<LPARAM>(&item));
            item.iSubItem = 1;
            item.pszText = value;
            SendMessageW(grid, LVM_GETITEMTEXTW, i, reinterpret_cast<LPARAM>(&item));
            rows.push_back(std::wstring(name) + L"=" + value);
        }
        return rows;
    }

    // The = is compared as well, so the name X does not match a row "X2=5". A missing row gives a
    // text of its own, distinct from an empty value.
    std::wstring GridValue(const std::wstring& name) const {
        for (const std::wstring& row : GridRows())
            if (row.compare(0, name.size() + 1, name + L"=") == 0)
                return row.substr(name.size() + 1);
        return L"(no row)";
    }

    TempFolder folder;
    std::unique_ptr<TarvimoViewForm::ViewForm> form;
    int loads = 0;
    std::vector<int> selections;
    std::function<void(int)> onSelection;
};

} // namespace TarvimoFormsTest
