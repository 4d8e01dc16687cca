#pragma once

// Ties a command's parameters to its body, so that each key is written once and the compiler checks
// that the body takes what is read, in the order it is read.

#include "commands/command_call.h"

#include <array>
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>

namespace kavrion::commands {

inline constexpr std::size_t max_parameters = 8;

// What a command reads before its caller is checked: its parameters' names in reading order (page
// argument keys and managed state names) and the reader that hands them to the body.
struct CommandBinding {
    std::array<std::string_view, max_parameters> names {};
    std::size_t count = 0;
    ArgumentReader read = nullptr;

    std::span<std::string_view const> parameters() const { return { names.data(), count }; }
};

// A page argument, read from the call's arguments by its key; the body takes the value.
template<typename T>
struct Arg {
    using Held = T;
    std::string_view name;

    static Result<Held> read(CommandCall const& call, std::size_t position) { return call.argument<T>(position); }
    static T const& pass(Held const& value) { return value; }
};

// A managed state, looked up by its type; the body takes a reference to it. The name is the one a
// call names when the state is not registered.
template<typename T>
struct State {
    using Held = std::shared_ptr<T>;
    std::string_view name;

    static Result<Held> read(CommandCall const& call, std::size_t position) { return call.state<T>(position); }
    static T& pass(Held const& value) { return *value; }
};

template<typename T>
consteval Arg<T> arg(std::string_view key)
{
    return { key };
}

template<typename T>
consteval State<T> state(std::string_view name)
{
    return { name };
}

namespace detail {

    // Reads every parameter in order and stops at the first that fails, whose text the page gets.
    template<auto Body, typename... Params, std::size_t... Positions>
    Result<BoundCommand> read_in_order(CommandCall const& call, std::index_sequence<Positions...>)
    {
        std::tuple<std::optional<typename Params::Held>...> read;
        std::optional<Error> refusal;
        [[maybe_unused]] auto read_one = [&]<std::size_t Position, typename Param>() {
            auto value = Param::read(call, Position);
            if (!value) {
                refusal = value.error();
                return false;
            }
            std::get<Position>(read).emplace(std::move(*value));
            return true;
        };
        if (!(read_one.template operator()<Positions, Params>() && ...))
            return *refusal;
        return BoundCommand([held = std::tuple<typename Params::Held...> { std::move(*std::get<Positions>(read))... }](
                                CommandContext const& context) {
            // Through apply, so that a command without parameters uses its empty capture too (clang warns).
            return std::apply(
                [&](auto const&... values) { return std::invoke(Body, context, Params::pass(values)...); }, held);
        });
    }

    template<auto Body, typename... Params>
    Result<BoundCommand> read_parameters(CommandCall const& call)
    {
        return read_in_order<Body, Params...>(call, std::index_sequence_for<Params...> {});
    }

}

// The body takes the call's context, then one value per parameter in the listed order.
template<auto Body, typename... Params>
consteval CommandBinding bind(Params... params)
{
    static_assert(sizeof...(Params) <= max_parameters, "a command reads at most max_parameters values");
    static_assert(std::is_invocable_r_v<CommandReply, decltype(Body), CommandContext const&,
                      decltype(Params::pass(std::declval<typename Params::Held const&>()))...>,
        "the body must take the context, then the parameters' values in their reading order");
    return { { params.name... }, sizeof...(Params), &detail::read_parameters<Body, Params...> };
}

}
