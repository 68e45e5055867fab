#pragma once

#include <QString>
#include <functional>
#include <memory>
#include <optional>

// Why a call of the farm service gave nothing: no usable reply (no connection, an unreadable reply, a
// reply of another shape), the answer lost after the request went out (a time-out, a connection broken
// off: the service may have done what was asked), an HTTP status other than 200, or the service's refusal
// with its error key.
struct CallFailure {
    enum class Kind { NoReply, Status, Refused, Lost };
    Kind kind = Kind::NoReply;
    int status = 0; // the HTTP status of a Status failure
    QString key;    // the service's error key of a refusal

    static CallFailure noReply() { return CallFailure{}; }
    static CallFailure badStatus(int status) { return CallFailure{Kind::Status, status, {}}; }
    static CallFailure refused(QString key) { return CallFailure{Kind::Refused, 0, std::move(key)}; }
    static CallFailure lost() { return CallFailure{Kind::Lost, 0, {}}; }

    bool isRefusal(const char* errorKey) const {
        return kind == Kind::Refused && key == QLatin1String(errorKey);
    }
    // For the log: the refusal's key, or what came back instead of a reply.
    QString describe() const;

    bool operator==(const CallFailure&) const = default;
};

using CallFailureHandler = std::function<void(const CallFailure&)>;

// The text key a screen shows for a call that did not go through: the service's refusal key as it came;
// "error-lost" for an answer lost after the request went out (what was sent may have been stored); the
// app's network error for no reply, an odd status or an unreadable reply. Without a failure the
// service answered, but not with a yes: `answeredNo` (the write's own text), or the network error when
// the caller has none.
QString failureKey(const std::optional<CallFailure>& failure, const QString& answeredNo = {});

// Keeps the first failure one call reports. Its handler may outlive the capture (it shares the record).
class FailureCapture {
public:
    CallFailureHandler handler() const {
        return [seen = seen_](const CallFailure& failure) {
            if (!*seen)
                *seen = failure;
        };
    }
    const std::optional<CallFailure>& failure() const { return *seen_; }
    bool failed() const { return seen_->has_value(); }
    bool lost() const { return failed() && (*seen_)->kind == CallFailure::Kind::Lost; }
    QString key(const QString& answeredNo = {}) const { return failureKey(*seen_, answeredNo); }

private:
    std::shared_ptr<std::optional<CallFailure>> seen_ = std::make_shared<std::optional<CallFailure>>();
};
