#include "MessageFraming.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonParseError>
#include <algorithm>
#include <cstring>
#include <zlib.h>

namespace ClientBase {

namespace {

const char kMarker[] = "#ENDMSG";

bool isPlainSecretKey(const char* key, int size) {
    static const char* const secrets[] = {"pwd",           "password", "proxyPass",     "access_token",
                                          "refresh_token", "authKey",  "client_secret", "streamKey"};
    for (const char* secret : secrets) {
        if (static_cast<int>(std::strlen(secret)) == size && std::memcmp(secret, key, size) == 0) {
            return true;
        }
    }
    return false;
}

// The key as written between its quotes; escapes ("p\u0077d") are read as JSON reads them.
bool isSecretKey(const char* key, int size) {
    if (std::memchr(key, '\\', size) == nullptr) {
        return isPlainSecretKey(key, size);
    }
    const QByteArray json = "[\"" + QByteArray(key, size) + "\"]";
    const QJsonDocument doc = QJsonDocument::fromJson(json);
    if (!doc.isArray()) {
        return false;
    }
    const QByteArray decoded = doc.array().at(0).toString().toUtf8();
    return isPlainSecretKey(decoded.constData(), decoded.size());
}

// "scheme://user:password@host": the password becomes "***" wherever such an address appears.
QByteArray maskUrlPasswords(const QByteArray& text) {
    int at = text.indexOf("://");
    if (at < 0) {
        return text;
    }
    QByteArray out;
    int copied = 0;
    const char* s = text.constData();
    const int n = text.size();
    while (at >= 0) {
        int colon = -1;
        int i = at + 3;
        for (; i < n; ++i) {
            const char c = s[i];
            if (c == '\\') {
                ++i;
                continue;
            }
            if (c == '/' || c == '@' || c == '"' || c == ' ' || c == '\n' || c == '\r' || c == '\t') {
                break;
            }
            if (c == ':' && colon < 0) {
                colon = i;
            }
        }
        if (i < n && s[i] == '@' && colon >= 0) {
            out.append(s + copied, colon + 1 - copied);
            out.append("***");
            copied = i;
        }
        at = text.indexOf("://", std::max(i, at + 3));
    }
    if (copied == 0) {
        return text;
    }
    out.append(s + copied, n - copied);
    return out;
}

bool isSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

int skipSpace(const char* s, int n, int i) {
    while (i < n && isSpace(s[i])) {
        ++i;
    }
    return i;
}

// Index of the closing quote of the string whose opening quote is at `i`, or n when unterminated.
int stringEnd(const char* s, int n, int i) {
    for (++i; i < n; ++i) {
        if (s[i] == '\\') {
            ++i;
        } else if (s[i] == '"') {
            return i;
        }
    }
    return n;
}

// Index just past the JSON value starting at `i` (tolerant of broken text).
int valueEnd(const char* s, int n, int i) {
    if (i >= n) {
        return n;
    }
    if (s[i] == '"') {
        return std::min(n, stringEnd(s, n, i) + 1);
    }
    if (s[i] == '{' || s[i] == '[') {
        int depth = 0;
        for (; i < n; ++i) {
            if (s[i] == '"') {
                i = stringEnd(s, n, i);
            } else if (s[i] == '{' || s[i] == '[') {
                ++depth;
            } else if (s[i] == '}' || s[i] == ']') {
                if (--depth == 0) {
                    return i + 1;
                }
            }
        }
        return n;
    }
    while (i < n && s[i] != ',' && s[i] != '}' && s[i] != ']' && !isSpace(s[i])) {
        ++i;
    }
    return i;
}

} // namespace

QByteArray MessageFraming::endMarker() {
    return QByteArray::fromRawData(kMarker, kMarkerSize);
}

QByteArray MessageFraming::recordJson(const SpDto& dto) {
    if (!dto) {
        return {};
    }
    return '[' + dto->data(QJsonDocument::Compact) + ']';
}

QByteArray MessageFraming::listJson(const QList<SpDto>& list) {
    if (list.isEmpty()) {
        return {};
    }
    QByteArray json("[");
    bool first = true;
    for (const SpDto& dto : list) {
        if (!dto) {
            continue;
        }
        if (!first) {
            json += ", ";
        }
        json += dto->data(QJsonDocument::Compact);
        first = false;
    }
    json += ']';
    return json;
}

QByteArray MessageFraming::frame(const QByteArray& json, bool compress) {
    QByteArray result = compress ? qCompress(json, 9) : json;
    result.append(kMarker, kMarkerSize);
    return result;
}

MessageFraming::MessageFraming(int maxPendingBytes) : m_maxPending(maxPendingBytes) {}

void MessageFraming::append(const QByteArray& bytes) {
    m_buffer.append(bytes);
}

MessageFraming::Next MessageFraming::next(QByteArray* frame) {
    for (;;) {
        const int index = m_buffer.indexOf(endMarker(), m_scanFrom);
        if (index < 0) {
            // Resume where this search stopped; a marker may straddle the end of what we have.
            m_scanFrom = std::max(m_start, m_buffer.size() - (kMarkerSize - 1));
            if (pendingBytes() > m_maxPending) {
                clear();
                return Next::Overflow;
            }
            if (m_start > 0) {
                m_buffer.remove(0, m_start);
                m_scanFrom -= m_start;
                m_start = 0;
            }
            return Next::NeedMore;
        }
        const int begin = m_start;
        m_start = index + kMarkerSize;
        m_scanFrom = m_start;
        if (index > begin) {
            *frame = m_buffer.mid(begin, index - begin);
            return Next::Frame;
        }
        // An empty frame: drop its marker and go on with what follows.
    }
}

void MessageFraming::clear() {
    m_buffer.clear();
    m_start = 0;
    m_scanFrom = 0;
}

MessageFraming::Inflate MessageFraming::inflate(const QByteArray& frame, QByteArray* out, qint64 limit) {
    out->clear();
    if (frame.size() < 4) {
        return Inflate::Corrupt;
    }
    const auto* bytes = reinterpret_cast<const unsigned char*>(frame.constData());
    const quint32 declared =
        (quint32(bytes[0]) << 24) | (quint32(bytes[1]) << 16) | (quint32(bytes[2]) << 8) | quint32(bytes[3]);
    if (declared > limit) {
        return Inflate::TooLarge;
    }
    if (frame.size() == 4) {
        return declared == 0 ? Inflate::Ok : Inflate::Corrupt;
    }

    z_stream stream;
    std::memset(&stream, 0, sizeof(stream));
    if (inflateInit(&stream) != Z_OK) {
        return Inflate::Corrupt;
    }
    stream.next_in = const_cast<Bytef*>(bytes + 4);
    stream.avail_in = static_cast<uInt>(frame.size() - 4);

    // The declared size is only a hint for the first allocation; the bound holds for the real size.
    qint64 capacity = std::max<qint64>(declared, 64);
    out->resize(static_cast<int>(std::min(capacity, limit + 1)));
    qint64 produced = 0;
    Inflate result = Inflate::Corrupt;
    for (;;) {
        stream.next_out = reinterpret_cast<Bytef*>(out->data()) + produced;
        stream.avail_out = static_cast<uInt>(out->size() - produced);
        const int rc = ::inflate(&stream, Z_NO_FLUSH);
        produced = out->size() - stream.avail_out;
        if (rc == Z_STREAM_END) {
            result = Inflate::Ok;
            break;
        }
        if (rc != Z_OK && rc != Z_BUF_ERROR) {
            break;
        }
        if (stream.avail_out > 0) {
            // No progress possible with output room left: the input ended early.
            break;
        }
        if (out->size() > limit) {
            result = Inflate::TooLarge;
            break;
        }
        out->resize(static_cast<int>(std::min<qint64>(qint64(out->size()) * 2, limit + 1)));
    }
    inflateEnd(&stream);
    if (result == Inflate::Ok && produced > limit) {
        result = Inflate::TooLarge;
    }
    if (result == Inflate::Ok) {
        out->resize(static_cast<int>(produced));
    } else {
        out->clear();
    }
    return result;
}

MessageFraming::Parsed MessageFraming::parse(const QByteArray& payload) {
    Parsed parsed;
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(payload, &error);
    if (error.error != QJsonParseError::NoError) {
        parsed.error = Parsed::Error::NotJson;
        return parsed;
    }
    if (!doc.isArray()) {
        parsed.error = Parsed::Error::NotArray;
        return parsed;
    }
    const QJsonArray array = doc.array();
    parsed.records.reserve(array.size());
    for (const QJsonValue& value : array) {
        if (value.isObject()) {
            parsed.records.append(value.toObject());
        } else {
            ++parsed.nonObjects;
        }
    }
    return parsed;
}

namespace {

// The values of secret keys replaced by "***".
QByteArray maskSecretKeys(const QByteArray& json) {
    const char* s = json.constData();
    const int n = json.size();
    QByteArray out;
    int copied = 0;
    int i = 0;
    while (i < n) {
        if (s[i] != '"') {
            ++i;
            continue;
        }
        const int close = stringEnd(s, n, i);
        if (close >= n) {
            break;
        }
        const int colon = skipSpace(s, n, close + 1);
        if (colon < n && s[colon] == ':' && isSecretKey(s + i + 1, close - i - 1)) {
            const int value = skipSpace(s, n, colon + 1);
            const int end = valueEnd(s, n, value);
            if (out.isEmpty()) {
                out.reserve(n);
            }
            out.append(s + copied, value - copied);
            out.append("\"***\"");
            copied = end;
            i = end;
            continue;
        }
        i = close + 1;
    }
    if (copied == 0) {
        return maskUrlPasswords(json);
    }
    out.append(s + copied, n - copied);
    return maskUrlPasswords(out);
}

} // namespace

// Passwords inside addresses ("rtsp://user:secret@host") are masked too: camera sources carry them.
QByteArray MessageFraming::maskSecrets(const QByteArray& json) {
    return maskSecretKeys(json);
}

} // namespace ClientBase
