#pragma once

#include <QComboBox>

namespace vordana::authoring {

// The languages a lesson can be spoken in, by their own names ("Español"),
// English first: those espeak-ng has voices for on this machine. A lesson's
// language without a voice here still shows, so choosing nothing else keeps
// it.
class LanguageList : public QComboBox {
    Q_OBJECT
public:
    explicit LanguageList(QWidget *parent = nullptr);

    // Shows the language of that tag; English for an empty one.
    void showLanguage(const QString &tag);
    // The tag of the language shown.
    QString language() const;
};

} // namespace vordana::authoring
