#pragma once

#include "agentcontrol.h"

#include <QHash>

namespace vordana::assistant {

class DesktopCharacter;

// Our character component: loads the built-in characters into windows on
// the desktop and reports each finished request on the user-interface
// thread. Several controls can run side by side, each with its own
// characters.
class DesktopAgentControl : public AgentControl, public AgentCharacters {
    Q_OBJECT
public:
    explicit DesktopAgentControl(QObject *parent = nullptr);
    ~DesktopAgentControl() override;

    void SetConnected(bool connected) override { connected_ = connected; }
    AgentCharacters &Characters() override { return *this; }

    void Load(const QString &name, const QString &file) override;
    AgentCharacter *Character(const QString &name) override;
    void Unload(const QString &name) override;

private:
    bool connected_ = false;
    QHash<QString, DesktopCharacter *> loaded_;
};

} // namespace vordana::assistant
