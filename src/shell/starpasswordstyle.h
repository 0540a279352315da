#pragma once

#include <QProxyStyle>

namespace vordana::shell {

// The application's style, except that password boxes show "*" for every
// typed character. Style sheets cannot change that character reliably.
class StarPasswordStyle : public QProxyStyle {
    Q_OBJECT
public:
    explicit StarPasswordStyle(QObject *parent = nullptr);

    int styleHint(StyleHint hint, const QStyleOption *option = nullptr, const QWidget *widget = nullptr,
                  QStyleHintReturn *returnData = nullptr) const override;
};

} // namespace vordana::shell
