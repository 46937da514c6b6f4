#pragma once

#include "kvoCore/DTO.h"

#include <QJsonObject>
#include <QString>
#include <optional>

namespace DevServer {

// The one place where what leaves the server is cut down to what its reader may see: password hashes
// never leave; operators get no tokens, online-access secrets, proxy or camera passwords (camera
// addresses lose their password), and no records of another user's settings. Administrators get
// secrets only in the answer to their own request for a record (the editor of that record); lists
// and change notices carry none, except the secrets of the reader's own settings in their list.
class AnswerFilter {
public:
    // The record as a session of this role and user may see it; empty when it may not see it at all.
    static std::optional<KvoCore::DTO> forSession(const KvoCore::DTO& record, const QString& role,
                                                  qint64 userId);
    // "rtsp://user:pass@host/..." with the password replaced by "***"; other texts unchanged.
    static QString maskUrlPassword(const QString& text);
};

} // namespace DevServer
