#include "core/ncLexer.h"

#define PCRE2_CODE_UNIT_WIDTH 16
#include <pcre2.h>

#include <algorithm>
#include <array>
#include <mutex>

namespace Tarvimo {

namespace {

// Limits that keep a hostile pattern or line from stalling the editor: a
// search that reaches one of them counts as no match.
constexpr std::uint32_t kMatchLimit = 1'000'000;
constexpr std::uint32_t kDepthLimit = 100'000;
constexpr std::uint32_t kHeapLimitKiB = 64 * 1024;

// Guards the compiled_ pointer of every lexer: copies made on one thread
// may share the cache with a lexer used on another.
std::mutex& CacheMutex() {
    static std::mutex mutex;
    return mutex;
}

PCRE2_SPTR ToPcre(const char16_t* text) {
    return reinterpret_cast<PCRE2_SPTR>(text);
}

struct MatchData {
    pcre2_match_data* data = nullptr;
    explicit MatchData() : data(pcre2_match_data_create(1, nullptr)) {}
    ~MatchData() { pcre2_match_data_free(data); }
    MatchData(const MatchData&) = delete;
    MatchData& operator=(const MatchData&) = delete;
};

} // namespace

// The patterns of the entries, compiled once and shared by copies of the
// lexer. Codes and the match context are only read while matching, so one
// Compiled serves several threads at once.
struct ncLexer::Compiled {
    std::vector<std::u16string> patterns;    // what was compiled, to notice changes
    std::vector<pcre2_code*> codes;          // nullptr: no pattern or one that did not compile
    pcre2_match_context* context = nullptr;

    explicit Compiled(const std::vector<ncLexerEntry>& entries) {
        context = pcre2_match_context_create(nullptr);
        if (context) {
            pcre2_set_match_limit(context, kMatchLimit);
            pcre2_set_depth_limit(context, kDepthLimit);
            pcre2_set_heap_limit(context, kHeapLimitKiB);
        }
        patterns.reserve(entries.size());
        codes.reserve(entries.size());
        for (const ncLexerEntry& entry : entries) {
            patterns.push_back(entry.Pattern);
            codes.push_back(Compile(entry.Pattern));
        }
    }

    ~Compiled() {
        for (pcre2_code* code : codes)
            pcre2_code_free(code);
        pcre2_match_context_free(context);
    }

    Compiled(const Compiled&) = delete;
    Compiled& operator=(const Compiled&) = delete;

    bool Matches(const std::vector<ncLexerEntry>& entries) const {
        if (entries.size() != patterns.size())
            return false;
        for (std::size_t i = 0; i < entries.size(); i++) {
            if (entries[i].Pattern != patterns[i])
                return false;
        }
        return true;
    }

    static pcre2_code* Compile(const std::u16string& pattern) {
        if (pattern.empty())
            return nullptr;
        int error = 0;
        PCRE2_SIZE errorOffset = 0;
        // No PCRE2_UTF: a line may hold lone surrogates, and in non-UTF mode
        // every code unit is simply a character.
        pcre2_code* code = pcre2_compile(ToPcre(pattern.data()), pattern.size(), 0, &error, &errorOffset, nullptr);
        if (code)
            pcre2_jit_compile(code, PCRE2_JIT_COMPLETE); // the interpreter takes over when JIT is not available
        return code;
    }
};

ncLexer::ncLexer() = default;

ncLexer::ncLexer(const ncLexer& other) : ForceLineEntry(other.ForceLineEntry), LexerEntries(other.LexerEntries) {
    std::lock_guard<std::mutex> lock(CacheMutex());
    compiled_ = other.compiled_;
}

ncLexer& ncLexer::operator=(const ncLexer& other) {
    if (this == &other)
        return *this;
    ForceLineEntry = other.ForceLineEntry;
    LexerEntries = other.LexerEntries;
    std::shared_ptr<const Compiled> shared;
    {
        std::lock_guard<std::mutex> lock(CacheMutex());
        shared = other.compiled_;
        compiled_.swap(shared);
    }
    return *this; // the old cache, in shared, is released outside the lock
}

ncLexer::~ncLexer() = default;

void ncLexer::Invalidate() {
    std::shared_ptr<const Compiled> old;
    std::lock_guard<std::mutex> lock(CacheMutex());
    compiled_.swap(old);
}

namespace {

// What is known of one entry's first match from the scan position on.
struct EntryMatch {
    enum class State : std::uint8_t { Unknown, Found, None };
    State state = State::Unknown;
    std::size_t start = 0;
    std::size_t end = 0;
};

void AddRun(std::vector<ncLexer::StyleRow>& rows, std::size_t start, std::size_t length, int index) {
    if (length == 0)
        return;
    if (!rows.empty() && rows.back().Index == index) {
        rows.back().Length += static_cast<int>(length);
        return;
    }
    rows.push_back({static_cast<int>(start), static_cast<int>(length), index});
}

} // namespace

std::vector<ncLexer::StyleRow> ncLexer::GetLineStyleTable(std::u16string_view line) const {
    std::vector<StyleRow> rows;
    if (line.empty())
        return rows;
    if (LexerEntries.empty())
        return {{0, static_cast<int>(line.size()), -1}};

    std::shared_ptr<const Compiled> compiled;
    {
        std::lock_guard<std::mutex> lock(CacheMutex());
        compiled = compiled_;
    }
    if (!compiled || !compiled->Matches(LexerEntries)) {
        compiled = std::make_shared<const Compiled>(LexerEntries);
        std::lock_guard<std::mutex> lock(CacheMutex());
        compiled_ = compiled;
    }

    MatchData match;
    if (!match.data)
        return {{0, static_cast<int>(line.size()), -1}};

    const std::size_t n = line.size();
    const PCRE2_SPTR subject = ToPcre(line.data());
    rows.reserve(std::min<std::size_t>(n, 32)); // a typical line has a few dozen runs at most
    // What is known of each entry, on the stack for lexers of usual size.
    std::array<EntryMatch, 32> knownOnStack{};
    std::vector<EntryMatch> knownOnHeap;
    if (LexerEntries.size() > knownOnStack.size())
        knownOnHeap.resize(LexerEntries.size());
    EntryMatch* const known = knownOnHeap.empty() ? knownOnStack.data() : knownOnHeap.data();

    // The entry's first match at or after pos; a search that fails, or runs
    // into a limit, rules the entry out for the rest of the line.
    auto firstMatch = [&](std::size_t i, std::size_t pos) -> const EntryMatch& {
        EntryMatch& m = known[i];
        if (m.state == EntryMatch::State::None || (m.state == EntryMatch::State::Found && m.start >= pos))
            return m;
        const int rc = pcre2_match(compiled->codes[i], subject, n, pos, 0, match.data, compiled->context);
        const PCRE2_SIZE* ovector = pcre2_get_ovector_pointer(match.data);
        // \K in a lookahead may report a start after the end: not a usable match.
        if (rc >= 0 && ovector[0] >= pos && ovector[0] <= ovector[1] && ovector[1] <= n) {
            m.state = EntryMatch::State::Found;
            m.start = ovector[0];
            m.end = ovector[1];
        } else {
            m.state = EntryMatch::State::None;
        }
        return m;
    };

    std::size_t pos = 0;
    while (pos < n) {
        if (line[pos] == u' ') {
            AddRun(rows, pos, 1, -1);
            pos++;
            continue;
        }
        int best = -1;
        std::size_t bestStart = 0;
        std::size_t bestEnd = 0;
        for (std::size_t i = 0; i < LexerEntries.size(); i++) {
            if (!compiled->codes[i])
                continue;
            const EntryMatch& m = firstMatch(i, pos);
            if (m.state != EntryMatch::State::Found)
                continue;
            if (best < 0 || m.start < bestStart || (m.start == bestStart && m.end - m.start > bestEnd - bestStart)) {
                best = static_cast<int>(i);
                bestStart = m.start;
                bestEnd = m.end;
            }
            if (bestStart == pos && (LexerEntries[i].KeepIfFound || bestEnd - bestStart == n))
                break;
        }
        if (best < 0 || bestEnd == bestStart) {
            AddRun(rows, pos, 1, -1);
            pos++;
            continue;
        }
        AddRun(rows, pos, bestStart - pos, -1);
        AddRun(rows, bestStart, bestEnd - bestStart, best);
        pos = bestEnd;
    }
    return rows;
}

} // namespace Tarvimo
