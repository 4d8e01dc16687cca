#pragma once

#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <variant>

namespace kavrion {

// One failure text: exactly what the page, or the owner that replaces it, receives.
class Error {
public:
    explicit Error(std::string text)
        : m_text(std::move(text))
    {
    }
    explicit Error(std::string_view text)
        : m_text(text)
    {
    }
    explicit Error(char const* text)
        : m_text(text)
    {
    }
    std::string const& text() const { return m_text; }
    bool operator==(Error const&) const = default;

private:
    std::string m_text;
};

// A value or one failure text. GCC 12 has no std::expected in C++20 mode.
template<typename T>
class [[nodiscard]] Result {
public:
    // Success with the empty value, for a type that has one: what an unfilled hook answers.
    Result()
        requires std::is_default_constructible_v<T>
        : m_state(std::in_place_index<0>)
    {
    }
    Result(T value)
        : m_state(std::in_place_index<0>, std::move(value))
    {
    }
    Result(Error error)
        : m_state(std::in_place_index<1>, std::move(error))
    {
    }

    bool ok() const { return m_state.index() == 0; }
    explicit operator bool() const { return ok(); }

    T& value() & { return std::get<0>(m_state); }
    T const& value() const& { return std::get<0>(m_state); }
    T&& value() && { return std::get<0>(std::move(m_state)); }
    T* operator->() { return &value(); }
    T const* operator->() const { return &value(); }
    T& operator*() & { return value(); }
    T const& operator*() const& { return value(); }

    Error const& error() const { return std::get<1>(m_state); }

private:
    std::variant<T, Error> m_state;
};

template<>
class [[nodiscard]] Result<void> {
public:
    Result() = default;
    Result(Error error)
        : m_error(std::move(error))
        , m_failed(true)
    {
    }

    bool ok() const { return !m_failed; }
    explicit operator bool() const { return ok(); }
    Error const& error() const { return m_error; }

private:
    Error m_error { std::string() };
    bool m_failed = false;
};


}
