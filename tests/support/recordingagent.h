/*
 * Fakes the agent component: one object acts as both the control and its list of characters. A
 * loaded character is a nested Recorded object that writes each call into the owner's calls list.
 * Calls that start an action get a request numbered from 1 upward, kept in lastRequest. A test
 * finishes a request by passing it to complete(), which emits RequestComplete. At most one
 * character exists at a time: Load replaces it and Unload drops it.
 */
#pragma once

#include "assistant/agentcontrol.h"
#include "assistant/placement.h"
#include "base/error.h"

#include <QScreen>
#include <QStringList>
#include <QWidget>

#include <memory>

namespace vordana::test {

// Stands in for the character component: records every call as a line of
// text, hands out numbered requests and completes them when told.
class RecordingAgent final : public assistant::AgentControl, public assistant::AgentCharacters {
public:
    // The character's size, reported by Width and Height and used by moveBeside to place it.
    static constexpr int width = 120;
    static constexpr int height = 100;

    // The walk the character service asks for to present the control at
    // (left, top) of window's client area: beside the window.
    static QString moveBeside(const QWidget &window, QPoint control, int speed)
    {
        // Uses the same placement helpers as the program, so a test can compare its result with
        // the recorded MoveTo line.
        const QPoint at = assistant::placeBeside(
            window.screen()->availableGeometry(), window.frameGeometry(),
            assistant::gestureTarget(assistant::frameOf(window), control.x(), control.y()), {width, height});
        return QStringLiteral("MoveTo %1 %2 %3").arg(at.x()).arg(at.y()).arg(speed);
    }

    QStringList calls;
    QString loadError; // when set, every Load fails with this text
    assistant::AgentRequest lastRequest;
    int balloonStyle = 0;

    void SetConnected(bool connected) override { calls << QStringLiteral("Connected %1").arg(connected); }
    AgentCharacters &Characters() override { return *this; }

    void Load(const QString &name, const QString &file) override
    {
        calls << QStringLiteral("Load %1 %2").arg(name, file);
        // The call is recorded before the throw, and any character loaded earlier stays in place.
        if (!loadError.isEmpty())
            throw Error(loadError);
        character_ = std::make_unique<Recorded>(*this);
        loadedName_ = name;
    }
    assistant::AgentCharacter *Character(const QString &name) override
    {
        // Any other name, or any name after Unload, yields null.
        return name == loadedName_ ? character_.get() : nullptr;
    }
    void Unload(const QString &name) override
    {
        // Drops the character whatever name is passed.
        calls << QStringLiteral("Unload %1").arg(name);
        character_.reset();
        loadedName_.clear();
    }

    void complete(const assistant::AgentRequest &request) { emit RequestComplete(request); }

private:
    // Holds a reference to its owner, which owns it through character_, so it never outlives the
    // owner.
    class Recorded final : public assistant::AgentCharacter {
    public:
        explicit Recorded(RecordingAgent &owner) : owner_(owner) {}
        assistant::AgentRequest Show(bool fast) override { return owner_.record(QStringLiteral("Show %1").arg(fast)); }
        assistant::AgentRequest Hide(bool fast) override { return owner_.record(QStringLiteral("Hide %1").arg(fast)); }
        assistant::AgentRequest Speak(const QString &text, const QString &link) override
        {
            return owner_.record(QStringLiteral("Speak %1|%2").arg(text, link));
        }
        assistant::AgentRequest Play(const QString &animation) override
        {
            return owner_.record(QStringLiteral("Play %1").arg(animation));
        }
        assistant::AgentRequest MoveTo(qint16 x, qint16 y, int speed) override
        {
            return owner_.record(QStringLiteral("MoveTo %1 %2 %3").arg(x).arg(y).arg(speed));
        }
        assistant::AgentRequest GestureAt(qint16 x, qint16 y) override
        {
            return owner_.record(QStringLiteral("GestureAt %1 %2").arg(x).arg(y));
        }
        void DropPending() override { owner_.calls << QStringLiteral("DropPending"); }
        void StopAll() override { owner_.calls << QStringLiteral("StopAll"); }
        int Height() const override { return height; }
        int Width() const override { return width; }
        int BalloonStyle() const override { return owner_.balloonStyle; }
        void SetBalloonStyle(int style) override
        {
            owner_.balloonStyle = style;
            owner_.calls << QStringLiteral("Balloon.Style %1").arg(style);
        }
        void SetLanguageID(int id) override { owner_.calls << QStringLiteral("LanguageID %1").arg(id); }
        void SetSpeechLanguage(const QString &tag) override { owner_.calls << QStringLiteral("SpeechLanguage ") + tag; }

    private:
        RecordingAgent &owner_;
    };

    // Every action call goes through here; the counter is incremented before use, so the first
    // request is number 1.
    assistant::AgentRequest record(const QString &call)
    {
        calls << call;
        lastRequest = assistant::AgentRequest(++issued_);
        return lastRequest;
    }

    std::unique_ptr<Recorded> character_;
    QString loadedName_;
    quint64 issued_ = 0;
};

} // namespace vordana::test
