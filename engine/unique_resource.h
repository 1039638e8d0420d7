// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <utility>

namespace tombwright {

// Owns one resource and closes it exactly once, on every path; a move hands it on and a copy is
// refused. Traits says what is held and how it goes back:
//   using Handle = ...;              the handle's type
//   static Handle invalid();         the value that holds nothing
//   static bool isValid(Handle);     whether a value holds something
//   static void close(Handle);       gives a valid handle back
template <typename Traits> class UniqueResource {
public:
    using Handle = typename Traits::Handle;

    UniqueResource() = default;
    explicit UniqueResource(Handle handle) noexcept : handle_(handle) {}
    UniqueResource(UniqueResource&& other) noexcept : handle_(other.release()) {}
    UniqueResource& operator=(UniqueResource&& other) noexcept {
        if (this != &other)
            reset(other.release());
        return *this;
    }
    UniqueResource(const UniqueResource&) = delete;
    UniqueResource& operator=(const UniqueResource&) = delete;
    ~UniqueResource() { reset(); }

    Handle get() const noexcept { return handle_; }
    explicit operator bool() const noexcept { return Traits::isValid(handle_); }
    Handle release() noexcept { return std::exchange(handle_, Traits::invalid()); }
    // Lets go of the old handle before closing it, so that whatever the close sets off (a
    // window's last messages) finds this owner already holding the new one.
    void reset(Handle handle = Traits::invalid()) noexcept {
        if (const Handle old = std::exchange(handle_, handle); Traits::isValid(old))
            Traits::close(old);
    }

private:
    Handle handle_ = Traits::invalid();
};

// The traits of most handles: null holds nothing, and one function closes the rest.
template <typename H, auto closeFunction> struct NullHandleTraits {
    using Handle = H;
    static constexpr Handle invalid() noexcept { return nullptr; }
    static constexpr bool isValid(Handle handle) noexcept { return handle != nullptr; }
    static void close(Handle handle) noexcept { closeFunction(handle); }
};

} // namespace tombwright
