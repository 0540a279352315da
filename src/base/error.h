#pragma once

#include <QString>
#include <stdexcept>

namespace vordana {

// An error whose text is meant for the user: the program's general error
// display shows it and the program goes on.
class Error : public std::runtime_error {
public:
    explicit Error(const QString &text) : std::runtime_error(text.toStdString()), text_(text) {}
    const QString &text() const { return text_; }

private:
    QString text_;
};

} // namespace vordana
