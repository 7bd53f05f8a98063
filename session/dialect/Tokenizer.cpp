/*
 * Turns Oracle SQL text into a vector of tokens in one forward pass. Lexer holds the text and a
 * byte cursor, m_pos; run alternates skipSpaceAndComments and next until the text runs out, then
 * appends a default-constructed Token whose offset is the text's length. next picks a reader from
 * the first byte: string literal, quoted identifier, number, identifier, bind variable or symbol.
 * Each reader advances m_pos past what it used and fills the Token it was given. Every lexical
 * error goes through fail, which throws TranslationError with the line and column that
 * describePosition computes.
 */
#include "session/dialect/Tokenizer.h"

#include "session/Dialect.h"

namespace custos::sql::dialect {

namespace {

bool isIdentStart(unsigned char c)
{
    // Bytes from 0x80 up count as letters, so each byte of a UTF-8 multibyte character is taken
    // into an identifier without being decoded.
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_' || c >= 0x80;
}

bool isIdentPart(unsigned char c)
{
    // Digits and '$' may continue an identifier but not start one: "V$X1" is one identifier, while
    // a leading digit sends next to number instead.
    return isIdentStart(c) || (c >= '0' && c <= '9') || c == '$';
}

bool isDigit(unsigned char c) { return c >= '0' && c <= '9'; }

// Only ASCII a-z are folded; non-ASCII bytes pass through unchanged, so comparisons on upper
// ignore case for ASCII letters only.
std::string upperAscii(std::string_view s)
{
    std::string u(s);
    for (char& c : u)
        if (c >= 'a' && c <= 'z')
            c = char(c - 'a' + 'A');
    return u;
}

class Lexer
{
public:
    explicit Lexer(std::string_view text) : m_text(text) {}

    std::vector<Token> run()
    {
        std::vector<Token> tokens;
        // The capacity guess of one token per four bytes is only a hint; the vector still grows
        // past it as needed.
        tokens.reserve(m_text.size() / 4 + 1);
        // When skipSpaceAndComments returns true, m_pos rests on a byte that is neither blank nor
        // part of a comment. next depends on this, because it reads m_text[m_pos] without a bounds
        // check.
        while (skipSpaceAndComments())
            tokens.push_back(next());
        Token end;
        end.offset = m_text.size();
        tokens.push_back(std::move(end));
        return tokens;
    }

private:
    // Being [[noreturn]] lets callers skip a return after calling fail, and the message always
    // carries the position as "line L, column C".
    [[noreturn]] void fail(const std::string& what, std::size_t at) const
    {
        throw TranslationError(what + " at " + describePosition(m_text, at));
    }

    char peek(std::size_t ahead = 0) const
    {
        // Looking past the end yields '\0'. No test that uses peek matches '\0', so lookahead at
        // the end of the text takes no branch.
        return m_pos + ahead < m_text.size() ? m_text[m_pos + ahead] : '\0';
    }

    // Moves past blanks and comments; false at the end of the text.
    bool skipSpaceAndComments()
    {
        while (m_pos < m_text.size()) {
            const char c = m_text[m_pos];
            if (c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v') {
                ++m_pos;
            } else if (c == '-' && peek(1) == '-') {
                // A line comment runs up to and including the newline. If there is no newline, the
                // comment ends the text.
                const std::size_t eol = m_text.find('\n', m_pos);
                m_pos = eol == std::string_view::npos ? m_text.size() : eol + 1;
            } else if (c == '/' && peek(1) == '*') {
                const std::size_t close = m_text.find("*/", m_pos + 2);
                if (close == std::string_view::npos)
                    fail("unterminated comment", m_pos);
                m_pos = close + 2;
            } else {
                return true;
            }
        }
        return false;
    }

    Token next()
    {
        Token t;
        t.offset = m_pos;
        const unsigned char c = static_cast<unsigned char>(m_text[m_pos]);
        // Oracle's q'...' quoting is refused here, before it could be read as an identifier q
        // followed by a string.
        if ((c == 'q' || c == 'Q') && peek(1) == '\'')
            fail("alternative quoting q'...' is not supported", m_pos);
        // For N'abc' only the N is skipped, and the rest is read as an ordinary string literal.
        // Here c still holds the N.
        if ((c == 'n' || c == 'N') && peek(1) == '\'')
            ++m_pos; // national character literal: the same text
        // This tests m_text[m_pos] rather than c, because the N prefix above may have moved m_pos
        // onto the quote.
        if (m_text[m_pos] == '\'')
            return stringLiteral(t);
        if (c == '"')
            return quotedIdentifier(t);
        // A dot followed by a digit, as in ".5", starts a number. A dot before anything else is
        // left to symbol.
        if (isDigit(c) || (c == '.' && isDigit(static_cast<unsigned char>(peek(1)))))
            return number(t);
        if (isIdentStart(c)) {
            const std::size_t start = m_pos;
            while (m_pos < m_text.size() && isIdentPart(static_cast<unsigned char>(m_text[m_pos])))
                ++m_pos;
            t.kind = TokenKind::Identifier;
            t.text = std::string(m_text.substr(start, m_pos - start));
            t.upper = upperAscii(t.text);
            return t;
        }
        // A colon followed by a name or digits is a bind variable, and its text leaves out the
        // colon: ":CHAVE" gives CHAVE and ":1" gives 1. A colon before '$', '=' or anything else
        // goes to symbol, where ":=" is matched.
        if (c == ':' && isIdentPart(static_cast<unsigned char>(peek(1))) && peek(1) != '$') {
            const std::size_t start = ++m_pos;
            while (m_pos < m_text.size() && isIdentPart(static_cast<unsigned char>(m_text[m_pos])))
                ++m_pos;
            t.kind = TokenKind::Bind;
            t.text = std::string(m_text.substr(start, m_pos - start));
            t.upper = upperAscii(t.text);
            return t;
        }
        return symbol(t);
    }

    Token stringLiteral(Token& t)
    {
        // The opening quote's offset is kept so that an unterminated literal is reported where it
        // starts.
        const std::size_t start = m_pos++;
        std::string value;
        for (;;) {
            if (m_pos >= m_text.size())
                fail("unterminated string literal", start);
            const char c = m_text[m_pos++];
            if (c == '\'') {
                // A doubled quote stands for one quote in the value, so 'it''s' gives it's. The
                // token's text is this unescaped value, and upper is left empty for strings.
                if (peek() == '\'') {
                    value += '\'';
                    ++m_pos;
                    continue;
                }
                break;
            }
            value += c;
        }
        t.kind = TokenKind::String;
        t.text = std::move(value);
        return t;
    }

    Token quotedIdentifier(Token& t)
    {
        const std::size_t start = m_pos++;
        const std::size_t close = m_text.find('"', m_pos);
        if (close == std::string_view::npos)
            fail("unterminated quoted identifier", start);
        // "" is refused. There is no escape for a quote inside the identifier: the first closing
        // quote ends it.
        if (close == m_pos)
            fail("empty quoted identifier", start);
        t.kind = TokenKind::QuotedIdentifier;
        t.text = std::string(m_text.substr(m_pos, close - m_pos));
        // A quoted identifier keeps its case exactly, so upper is a plain copy and is not
        // upper-cased.
        t.upper = t.text;
        m_pos = close + 1;
        return t;
    }

    Token number(Token& t)
    {
        const std::size_t start = m_pos;
        while (isDigit(static_cast<unsigned char>(peek())))
            ++m_pos;
        // A dot followed by a second dot is left for the ".." symbol. For example, "1..10" gives
        // 1, "..", 10 rather than 1. and .10.
        if (peek() == '.' && peek(1) != '.') {
            ++m_pos;
            while (isDigit(static_cast<unsigned char>(peek())))
                ++m_pos;
        }
        // An exponent is taken only when a digit follows, possibly after a sign: "1e5" and "2E-3"
        // are whole numbers. In "1e" the e is left to be read as an identifier.
        if ((peek() == 'e' || peek() == 'E')
            && (isDigit(static_cast<unsigned char>(peek(1)))
                || ((peek(1) == '+' || peek(1) == '-') && isDigit(static_cast<unsigned char>(peek(2)))))) {
            // This skips the e together with the character after it, which is either the first
            // digit or the sign; the loop then reads the remaining digits.
            m_pos += 2;
            while (isDigit(static_cast<unsigned char>(peek())))
                ++m_pos;
        }
        t.kind = TokenKind::Number;
        t.text = std::string(m_text.substr(start, m_pos - start));
        t.upper = t.text;
        return t;
    }

    Token symbol(Token& t)
    {
        // Two-character symbols are tried first, so "<=" and ":=" are not split into two
        // one-character symbols.
        static constexpr std::string_view twoChar[] = {"||", "<>", "!=", "^=", "<=", ">=", ":=", "=>", ".."};
        const std::string_view rest = m_text.substr(m_pos);
        for (std::string_view s : twoChar) {
            if (rest.substr(0, 2) == s) {
                t.kind = TokenKind::Symbol;
                t.text = t.upper = std::string(s);
                m_pos += 2;
                return t;
            }
        }
        static constexpr std::string_view oneChar = "(),.;+-*/=<>@%";
        // Any character outside this set raises an error. A printable one is quoted in the
        // message; any other byte is reported only as a control character.
        if (oneChar.find(rest[0]) == std::string_view::npos) {
            const unsigned char c = static_cast<unsigned char>(rest[0]);
            fail(c >= 0x20 && c < 0x7f ? std::string("unexpected character '") + rest[0] + "'"
                                       : std::string("unexpected control character"),
                 m_pos);
        }
        t.kind = TokenKind::Symbol;
        t.text = t.upper = std::string(1, rest[0]);
        ++m_pos;
        return t;
    }

    std::string_view m_text;
    std::size_t m_pos = 0;
};

} // namespace

std::vector<Token> tokenize(std::string_view text)
{
    return Lexer(text).run();
}

std::string describePosition(std::string_view text, std::size_t offset)
{
    std::size_t line = 1, column = 1;
    for (std::size_t i = 0; i < offset && i < text.size(); ++i) {
        if (text[i] == '\n') {
            ++line;
            column = 1;
        } else {
            ++column;
        }
    }
    return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

} // namespace custos::sql::dialect
