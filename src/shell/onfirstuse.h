#pragma once

#include <functional>
#include <memory>
#include <type_traits>

namespace vordana::shell {

// A window, set of windows or module the login does not need, made the
// first time it is asked for and kept from then on, so a start does not
// build it before the login window. It is given either the thing already
// made (kept by the caller) or a function that makes it (what it makes is
// kept here); without either it is "not given", and the main window's
// commands that open it stay disabled.
template <class T>
class OnFirstUse {
public:
    OnFirstUse() = default;
    OnFirstUse(T &made) : made_(&made) {}
    template <class Make>
        requires std::is_invocable_r_v<std::unique_ptr<T>, Make &>
    OnFirstUse(Make make) : make_(std::move(make))
    {
    }

    explicit operator bool() const { return made_ || make_; }
    T &operator*()
    {
        if (!made_) {
            owned_ = make_();
            made_ = owned_.get();
        }
        return *made_;
    }
    T *operator->() { return &**this; }

private:
    std::function<std::unique_ptr<T>()> make_;
    std::unique_ptr<T> owned_;
    T *made_ = nullptr;
};

} // namespace vordana::shell
