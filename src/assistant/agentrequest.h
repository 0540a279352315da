#pragma once

#include <QMetaType>
#include <QtGlobal>

namespace vordana::assistant {

// A queued request to a character. The completion signal carries a request
// that compares equal to the one the call returned; a default request is
// "none" and equals no issued request.
class AgentRequest {
public:
    AgentRequest() = default;
    explicit AgentRequest(quint64 id) : id_(id) {}

    bool isNull() const { return id_ == 0; }
    quint64 id() const { return id_; }
    friend bool operator==(const AgentRequest &, const AgentRequest &) = default;

private:
    quint64 id_ = 0;
};

} // namespace vordana::assistant

Q_DECLARE_METATYPE(vordana::assistant::AgentRequest)
