#pragma once

namespace sortie {

// The frames of a window clip (the `window` template). Its owner plays it from `opening` and from
// `closing`; it comes to rest on `open` and on `closed` by itself.
namespace window_frame {
constexpr int closed = 1;
constexpr int opening = 2;
constexpr int open = 5;
constexpr int closing = 6;
constexpr int last = 10;
}  // namespace window_frame

}  // namespace sortie
