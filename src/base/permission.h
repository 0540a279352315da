#pragma once

#include <QString>

#include <functional>

namespace vordana {

// Work that only some users may do, such as exchanging lessons. The rule is
// asked at the moment of the work, so rights taken away take effect at once.
// A window that was given no rule (one used on its own) lets everyone work.
class Permission {
public:
    Permission() = default;
    explicit Permission(std::function<bool()> rule) : rule_(std::move(rule)) {}

    bool allows() const { return !rule_ || rule_(); }
    // allows(); when not, the user is told refusal first.
    bool check(const QString &refusal) const;

private:
    std::function<bool()> rule_;
};

} // namespace vordana
