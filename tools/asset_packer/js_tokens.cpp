/*
 * Turns script source into a flat token list with just enough detail for the reference scanner. It
 * produces identifiers, punctuators and string values, plus opaque tokens for numbers, regular
 * expressions and templates with substitutions. The Lexer moves one position through the source,
 * and each step picks one reader from the current character. Whether a slash starts a regular
 * expression is decided from the last token. A stack of brace counts tracks template
 * substitutions, so the } that closes one resumes the template text instead of becoming a
 * punctuator.
 */
#include "js_tokens.h"

#include <array>
#include <cctype>

namespace kavrion::packer {

namespace {

    // After these words an expression starts, so a slash opens a regular expression.
    constexpr std::array<std::string_view, 14> expression_keywords {
        "return",
        "typeof",
        "instanceof",
        "in",
        "of",
        "new",
        "delete",
        "void",
        "throw",
        "case",
        "do",
        "else",
        "yield",
        "await",
    };

    // Bytes from 0x80 up count as identifier characters, so a UTF-8 name stays one word.
    bool is_identifier_char(char c)
    {
        auto const byte = static_cast<unsigned char>(c);
        return std::isalnum(byte) || c == '_' || c == '$' || byte >= 0x80;
    }

    class Lexer {
    public:
        explicit Lexer(std::string_view source)
            : m_source(source)
        {
        }

        std::vector<JsToken> run()
        {
            while (m_at < m_source.size())
                step();
            // Each Lexer is run once, so its tokens are moved out.
            return std::move(m_tokens);
        }

    private:
        // Returns a null character past the end, so lookahead needs no bounds check.
        char peek(std::size_t ahead = 0) const
        {
            return m_at + ahead < m_source.size() ? m_source[m_at + ahead] : '\0';
        }

        void step()
        {
            char const c = peek();
            if (std::isspace(static_cast<unsigned char>(c)))
                ++m_at;
            else if (c == '/' && peek(1) == '/')
                skip_past("\n", 2);
            else if (c == '/' && peek(1) == '*')
                skip_past("*/", 2);
            else if (c == '/' && regex_allowed())
                regex();
            else if (c == '"' || c == '\'')
                quoted(c);
            else if (c == '`')
                template_literal();
            else if (c == '}' && !m_substitution_depths.empty() && m_substitution_depths.back() == 0)
                resume_template();
            else if (is_identifier_char(c))
                word();
            else
                punctuator(c);
        }

        void skip_past(std::string_view end, std::size_t opener)
        {
            std::size_t const found = m_source.find(end, m_at + opener);
            m_at = found == std::string_view::npos ? m_source.size() : found + end.size();
        }

        // A slash opens a pattern at the start, after an operator or opening bracket, or after a
        // listed keyword; in = /"/g it does. After ), ], }, a name, a number, a string or a
        // pattern it is a division, as in total / 2.
        bool regex_allowed() const
        {
            if (m_tokens.empty())
                return true;
            auto const& last = m_tokens.back();
            switch (last.kind) {
            case JsTokenKind::Punctuator:
                return last.text != ")" && last.text != "]" && last.text != "}";
            case JsTokenKind::Identifier:
                for (auto const keyword : expression_keywords) {
                    if (last.text == keyword)
                        return true;
                }
                return false;
            default:
                return false;
            }
        }

        // Reads to the closing slash outside a [] class, honouring backslashes and stopping at a
        // line end, then skips the flags. The text is dropped, so quotes inside never open a
        // string.
        void regex()
        {
            bool in_class = false;
            for (++m_at; m_at < m_source.size() && peek() != '\n'; ++m_at) {
                char const c = peek();
                if (c == '\\')
                    ++m_at;
                else if (c == '[')
                    in_class = true;
                else if (c == ']')
                    in_class = false;
                else if (c == '/' && !in_class)
                    break;
            }
            ++m_at;
            while (m_at < m_source.size() && is_identifier_char(peek()))
                ++m_at;
            m_tokens.push_back({ JsTokenKind::Other, "/regex/" });
        }

        // Stores the string without its quotes. A backslash takes the next character as it is, so
        // \" adds a quote. A line end or the end of the source ends an unclosed string.
        void quoted(char quote)
        {
            std::string value;
            for (++m_at; m_at < m_source.size() && peek() != quote && peek() != '\n'; ++m_at) {
                if (peek() == '\\')
                    ++m_at;
                if (m_at < m_source.size())
                    value += peek();
            }
            ++m_at;
            m_tokens.push_back({ JsTokenKind::String, std::move(value) });
        }

        // Scans template text up to its end or to a substitution; true when the template ended.
        bool template_text(std::string& value)
        {
            for (; m_at < m_source.size(); ++m_at) {
                char const c = peek();
                if (c == '\\') {
                    ++m_at;
                    if (m_at < m_source.size())
                        value += peek();
                } else if (c == '`') {
                    ++m_at;
                    return true;
                } else if (c == '$' && peek(1) == '{') {
                    m_at += 2;
                    // The new substitution starts at depth 0; braces inside it raise and lower the
                    // depth in punctuator.
                    m_substitution_depths.push_back(0);
                    return false;
                } else {
                    value += c;
                }
            }
            return true;
        }

        void template_literal()
        {
            ++m_at;
            std::string value;
            bool const plain = template_text(value);
            // Only a template without substitutions yields its text as a string. One with ${}
            // becomes opaque, so `assets/${id}.png` is never taken as a path.
            m_tokens.push_back({ plain ? JsTokenKind::String : JsTokenKind::Other, plain ? value : "`template`" });
        }

        // Runs on the } that ends a substitution. It drops that depth and reads on in the
        // template, which may open another substitution and push again.
        void resume_template()
        {
            m_substitution_depths.pop_back();
            ++m_at;
            std::string ignored;
            template_text(ignored);
            // Each template tail also becomes an opaque token.
            m_tokens.push_back({ JsTokenKind::Other, "`template`" });
        }

        void word()
        {
            std::size_t const start = m_at;
            while (m_at < m_source.size() && is_identifier_char(peek()))
                ++m_at;
            std::string text(m_source.substr(start, m_at - start));
            // A word starting with a digit is a number and kept opaque; 0.45 comes out as 0, .,
            // 45.
            bool const number = std::isdigit(static_cast<unsigned char>(text.front()));
            m_tokens.push_back({ number ? JsTokenKind::Other : JsTokenKind::Identifier, std::move(text) });
        }

        void punctuator(char c)
        {
            // Inside a substitution, braces of object literals and blocks are counted, so only the
            // matching } resumes the template. In ${ {a:1}.a } the inner pair brings the depth
            // back to 0.
            if (!m_substitution_depths.empty()) {
                if (c == '{')
                    ++m_substitution_depths.back();
                else if (c == '}')
                    --m_substitution_depths.back();
            }
            ++m_at;
            m_tokens.push_back({ JsTokenKind::Punctuator, std::string(1, c) });
        }

        std::string_view m_source;
        std::size_t m_at = 0;
        std::vector<JsToken> m_tokens;
        std::vector<int> m_substitution_depths; // open braces inside each open template substitution
    };

}

std::vector<JsToken> js_tokens(std::string_view source) { return Lexer(source).run(); }

}
