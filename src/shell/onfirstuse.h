#pragma once

#include <functional>
#include <memory>
#include <type_traits>

namespace vordana::shell {

// A window (or set of windows) the main window opens, made the first time
// it is asked for and kept from then on, so a start does not build what the
// login does not need. It is given either the thing already made (kept by
// the caller) or a function that makes it (kept here); without either it is
// "not given", and the commands that open it stay disabled.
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
