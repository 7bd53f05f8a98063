// translate(), its cache, and the procedure text of a block segment.

#include "session/Dialect.h"

#include "session/dialect/Parser.h"
#include "session/dialect/Renderer.h"
#include "session/dialect/Tokenizer.h"

#include <memory>
#include <mutex>
#include <shared_mutex>
#include <unordered_map>

namespace custos::sql {

namespace {

// Both functors are transparent, so the cache can look a string_view up in a map keyed by
// std::string without building a std::string for each lookup.
struct TextHash
{
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const noexcept { return std::hash<std::string_view>{}(s); }
};

struct TextEqual
{
    using is_transparent = void;
    bool operator()(std::string_view a, std::string_view b) const noexcept { return a == b; }
};

class TranslationCache
{
public:
    // A hit is found under a shared lock, so readers do not block each other. A miss is translated
    // with no lock held, so two threads may translate the same text at once. emplace then keeps
    // whichever entry arrived first, and both callers get that stored one. The returned reference
    // stays valid because each Translation lives behind a unique_ptr that is never erased, so
    // rehashing does not move it.
    const Translation& get(std::string_view text)
    {
        {
            std::shared_lock lock(m_mutex);
            if (const auto it = m_entries.find(text); it != m_entries.end())
                return *it->second;
        }
        // If translateUncached throws, nothing is stored and the TranslationError reaches the
        // caller, so failing text is translated again on every call.
        auto translation = std::make_unique<Translation>(translateUncached(text));
        std::unique_lock lock(m_mutex);
        const auto [it, inserted] = m_entries.emplace(std::string(text), std::move(translation));
        return *it->second;
    }

private:
    std::shared_mutex m_mutex;
    std::unordered_map<std::string, std::unique_ptr<Translation>, TextHash, TextEqual> m_entries;
};

} // namespace

const Translation& translate(std::string_view oracleText)
{
    // A function-local static, so the one process-wide cache is built on first use, and C++ makes
    // that first construction thread-safe.
    static TranslationCache cache;
    return cache.get(oracleText);
}

Translation translateUncached(std::string_view oracleText)
{
    const std::vector<dialect::Token> tokens = dialect::tokenize(oracleText);
    // One token means the list holds nothing but the closing End token the parser relies on, so
    // the text had nothing to parse.
    if (tokens.size() == 1)
        throw TranslationError("the statement is empty");
    const dialect::StatementPtr statement = dialect::parseStatement(tokens, oracleText);
    return dialect::Renderer(tokens).translate(*statement);
}

std::string procedureSource(const Translation& block, std::size_t segment, std::string_view name,
                            std::span<const std::string> paramTypes)
{
    if (block.kind != StatementKind::Block || segment >= block.segments.size())
        throw std::invalid_argument("procedureSource: no such block segment");
    if (paramTypes.size() != block.binds.size())
        throw std::invalid_argument("procedureSource: one parameter type per bind is needed");
    const BlockSegment& s = block.segments[segment];
    // Picks a dollar-quote tag the body does not contain, trying "$block$", then "$block1$",
    // "$block2$" and so on, so the body cannot end the quoting early.
    std::string tag = "$block$";
    for (int n = 1; s.body.find(tag) != std::string::npos; ++n)
        tag = "$block" + std::to_string(n) + "$";
    std::string text = "CREATE OR REPLACE PROCEDURE ";
    text += name;
    text += "(";
    for (std::size_t i = 0; i < paramTypes.size(); ++i) {
        if (i)
            text += ", ";
        text += paramTypes[i];
    }
    text += ") LANGUAGE plpgsql AS " + tag + "\n";
    // DECLARE appears only when the segment has loop records; each record name is declared with
    // the type record.
    if (!s.records.empty()) {
        text += "DECLARE\n";
        for (const std::string& r : s.records)
            text += "  " + r + " record;\n";
    }
    text += "BEGIN\n" + s.body + "END\n" + tag;
    return text;
}

} // namespace custos::sql
