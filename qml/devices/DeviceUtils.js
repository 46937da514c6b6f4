.pragma library

// Device type codes of the catalogue.
var typeIpCamera = 2
var typeUsbCamera = 3
var typeFile = 4
var typeScreen = 5
var rtspPort = 554

// "rtsp://user:secret@host/..." -> "rtsp://user:***@host/..."; other texts unchanged.
function maskUrlPassword(url) {
    if (url === undefined || url === null)
        return ""
    return String(url).replace(/^([a-zA-Z][a-zA-Z0-9+.-]*:\/\/[^\/@:\s]*):[^\/@\s]*@/, "$1:***@")
}

function isIPv4(text) {
    var m = /^(\d{1,3})\.(\d{1,3})\.(\d{1,3})\.(\d{1,3})$/.exec(String(text))
    if (!m)
        return false
    for (var i = 1; i <= 4; ++i) {
        if (Number(m[i]) > 255)
            return false
    }
    return true
}

function isIPv6(text) {
    var t = String(text)
    if (t.length < 2 || !/^[0-9a-fA-F:.]+$/.test(t))
        return false
    var doubles = t.split("::").length - 1
    if (doubles > 1)
        return false
    var parts = t.split(":")
    var groups = 0
    for (var i = 0; i < parts.length; ++i) {
        var p = parts[i]
        if (p === "")
            continue
        if (i === parts.length - 1 && p.indexOf(".") >= 0) {
            if (!isIPv4(p))
                return false
            groups += 2
            continue
        }
        if (!/^[0-9a-fA-F]{1,4}$/.test(p))
            return false
        ++groups
    }
    return doubles === 1 ? groups < 8 : groups === 8
}

function isIpAddress(text) {
    return isIPv4(text) || isIPv6(text)
}

// An RTSP or HTTP(S) address with a host: the host is a name or an IP address (IPv6 in brackets).
function isStreamUrl(text) {
    var m = /^(rtsp|rtsps|http|https):\/\/(?:[^\/@\s]*@)?(\[[0-9a-fA-F:.]+\]|[^\/:\s\[\]]+)(?::(\d{1,5}))?(\/\S*)?$/i.exec(String(text))
    if (!m)
        return false
    if (m[3] !== undefined && (Number(m[3]) < 1 || Number(m[3]) > 65535))
        return false
    var host = m[2]
    if (host.charAt(0) === "[")
        return isIPv6(host.slice(1, -1))
    return /^[a-zA-Z0-9.-]+$/.test(host)
}

// The address of a camera given by IP address and credentials.
function rtspUrl(ip, user, password) {
    var host = isIPv6(ip) ? "[" + ip + "]" : String(ip)
    var credentials = ""
    if (user !== "")
        credentials = encodeURIComponent(user) + (password !== "" ? ":" + encodeURIComponent(password) : "") + "@"
    return "rtsp://" + credentials + host + ":" + rtspPort + "/"
}

// The parts of an address made by rtspUrl, or null when it is another kind of address.
function parseRtspUrl(url) {
    var m = /^rtsp:\/\/(?:([^\/@:\s]*)(?::([^\/@\s]*))?@)?(\[[0-9a-fA-F:.]+\]|[0-9.]+):554\/$/.exec(String(url))
    if (!m)
        return null
    var host = m[3].charAt(0) === "[" ? m[3].slice(1, -1) : m[3]
    if (!isIpAddress(host))
        return null
    return { ip: host, user: m[1] ? decodeURIComponent(m[1]) : "", password: m[2] ? decodeURIComponent(m[2]) : "" }
}

// The address with other credentials (for a found camera).
function withCredentials(url, user, password) {
    var m = /^([a-zA-Z][a-zA-Z0-9+.-]*:\/\/)(?:[^\/@\s]*@)?(.*)$/.exec(String(url))
    if (!m || user === "")
        return String(url)
    return m[1] + encodeURIComponent(user) + (password !== "" ? ":" + encodeURIComponent(password) : "") + "@" + m[2]
}

// The user name and password written in an address ("" when it has none).
function credentialsOf(url) {
    var m = /^[a-zA-Z][a-zA-Z0-9+.-]*:\/\/([^\/@:\s]*)(?::([^\/@\s]*))?@/.exec(String(url))
    if (!m)
        return { user: "", password: "" }
    try {
        return { user: decodeURIComponent(m[1]), password: m[2] ? decodeURIComponent(m[2]) : "" }
    } catch (e) {
        return { user: m[1], password: m[2] || "" }
    }
}

function typeTitle(code) {
    switch (Number(code)) {
    case typeIpCamera: return qsTr("IP camera")
    case typeUsbCamera: return qsTr("USB camera")
    case typeFile: return qsTr("File")
    case typeScreen: return qsTr("Screen")
    }
    return qsTr("IP camera")
}
