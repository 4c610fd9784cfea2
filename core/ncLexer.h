#pragma once

#include "ncColor.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Tarvimo {

// One token kind of a program dialect: a PCRE2 pattern and the colour its
// matches are shown in.
struct ncLexerEntry {
    std::wstring CmdName;
    std::u16string Pattern;   // empty: the entry is skipped
    bool KeepIfFound = false;
    ncColor Color;
};

class ncLexer {
public:
    // One run of a line: Start and Length in UTF-16 code units of the line,
    // Index of the lexer entry that matched it or -1 for an unstyled run.
    struct StyleRow {
        int Start = 0;
        int Length = 0;
        int Index = -1;
    };

    bool ForceLineEntry = false;
    std::vector<ncLexerEntry> LexerEntries;

    ncLexer();
    ncLexer(const ncLexer& other);
    ncLexer& operator=(const ncLexer& other);
    ~ncLexer();

    // The style runs of one line (without its line end). Patterns are compiled
    // on first use and again after LexerEntries changed (see Invalidate).
    std::vector<StyleRow> GetLineStyleTable(std::u16string_view line) const;

    // Drop the compiled patterns after LexerEntries has been changed in place.
    void Invalidate();

private:
    struct Compiled;
    mutable std::shared_ptr<const Compiled> compiled_;
};

} // namespace Tarvimo
