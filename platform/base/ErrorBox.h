#pragma once

#include <QString>

#include <exception>
#include <functional>
#include <tuple>
#include <type_traits>
#include <utility>

// The application's standard error box. Every handler that Qt calls (commands,
// events, timers, dialog buttons) runs through RunGuarded, so an error is shown with
// its message text once the handler has unwound (its clean-up done) and never
// escapes into Qt's event loop.

// The text the error box shows for a caught exception.
QString ErrorText(const std::exception& e);

// Shows the error box for `e` through the dialog seam.
void ShowException(const std::exception& e);

// Runs `handler`; an `Error`, any std::exception or anything else thrown is shown in
// the error box. Returns true when the handler ended without an error.
bool RunGuarded(const std::function<void()>& handler);

namespace ErrorBoxDetail {
// Calls `h` with the longest leading part of `args` it takes, as Qt does with slots.
template <class H, class Tuple, std::size_t N = std::tuple_size_v<Tuple>>
void CallWithLeading(const H& h, Tuple& args)
{
    if constexpr (N == 0) {
        h();
    } else {
        [&]<std::size_t... I>(std::index_sequence<I...>)
        {
            if constexpr (std::is_invocable_v<const H&, std::tuple_element_t<I, Tuple>&...>)
                h(std::get<I>(args)...);
            else
                CallWithLeading<H, Tuple, N - 1>(h, args);
        }
        (std::make_index_sequence<N>{});
    }
}
} // namespace ErrorBoxDetail

// Wraps `handler` for a signal connection: the returned callable runs it guarded.
// The handler takes the signal's leading arguments or none.
//   connect(button, &QPushButton::clicked, this, Guarded([this] { OkClick(); }));
template <class Handler>
auto Guarded(Handler handler)
{
    return [h = std::move(handler)](auto&&... args) -> void {
        RunGuarded([&] {
            auto all = std::forward_as_tuple(args...);
            ErrorBoxDetail::CallWithLeading(h, all);
        });
    };
}
