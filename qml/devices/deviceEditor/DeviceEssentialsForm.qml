import QtQuick 2.13
import QtQuick.Layouts 1.12
import KVO 1.0
import "../../misc"
import "../../components"
import "../../components/text"
import "../DeviceUtils.js" as DeviceUtils

// Name, kind and address of a camera, with its live preview beside the fields.
KvoForm {
    id: essentials
    readonly property var typeCodes: [DeviceUtils.typeIpCamera, DeviceUtils.typeUsbCamera, DeviceUtils.typeFile, DeviceUtils.typeScreen]
    readonly property string exampleRtsp: "rtsp://admin:12345@192.168.1.64:554/Streaming/Channels/101"
    property int typeCode: DeviceUtils.typeIpCamera
    property bool useUrl: false
    property alias preview: previewPanel
    property var record: ({})
    readonly property bool isNew: recordId === ""
    readonly property string source: {
        switch (typeCode) {
        case DeviceUtils.typeIpCamera:
            return useUrl ? urlEdit.text.trim() : DeviceUtils.rtspUrl(ipEdit.text.trim(), userEdit.text.trim(), passwordEdit.text)
        case DeviceUtils.typeScreen:
            return "screen://"
        }
        return pathEdit.text.trim()
    }
    // Why the address is not usable yet, or "".
    readonly property string addressProblem: {
        if (typeCode === DeviceUtils.typeIpCamera) {
            if (useUrl)
                return DeviceUtils.isStreamUrl(urlEdit.text.trim()) ? "" : qsTr("Enter an RTSP or HTTP address.")
            return DeviceUtils.isIpAddress(ipEdit.text.trim()) ? "" : qsTr("Enter an IPv4 or IPv6 address.")
        }
        if (typeCode !== DeviceUtils.typeScreen && pathEdit.text.trim() === "")
            return typeCode === DeviceUtils.typeUsbCamera ? qsTr("Enter the USB source.") : qsTr("Enter the file path.")
        return ""
    }
    // Why the record cannot be saved yet, or "".
    readonly property string problem: nameEdit.text.trim() === "" ? qsTr("Enter the device name.") : addressProblem

    function typeIdOf(code) {
        var types = globalObjects.deviceTypeController.originalModel.rows()
        for (var i = 0; i < types.length; ++i) {
            if (Number(types[i].code) === code)
                return Number(types[i].id)
        }
        return 0
    }
    function edited() { isDirty = true }

    function setDefaultFields() {
        record = {}
        nameEdit.text = ""
        typeCode = DeviceUtils.typeIpCamera
        useUrl = false
        ipEdit.text = ""
        userEdit.text = ""
        passwordEdit.text = ""
        urlEdit.text = ""
        pathEdit.text = ""
        additional.populate({ enabled: true })
        isDirty = false
    }
    function populateForm(mapParams) {
        record = mapParams
        nameEdit.text = mapParams.deviceName || ""
        typeCode = Number(mapParams.typeCode) > 1 ? Number(mapParams.typeCode) : DeviceUtils.typeIpCamera
        var source = mapParams.source || ""
        ipEdit.text = ""; userEdit.text = ""; passwordEdit.text = ""; urlEdit.text = ""; pathEdit.text = ""
        if (typeCode === DeviceUtils.typeIpCamera) {
            var parts = DeviceUtils.parseRtspUrl(source)
            useUrl = parts === null
            if (parts) {
                ipEdit.text = parts.ip
                userEdit.text = parts.user
                passwordEdit.text = parts.password
            } else {
                urlEdit.text = source
            }
        } else if (typeCode !== DeviceUtils.typeScreen) {
            pathEdit.text = source
        }
        additional.populate(mapParams)
    }
    function getMapParams() {
        var p = getMapParamsBase()
        p.deviceName = nameEdit.text.trim()
        p.source = source
        if (isNew) {
            p.rstIdDeviceType = typeIdOf(typeCode)
            // New cameras watch for motion, as the demo camera does.
            p.isDetectMotion = true
        }
        additional.fill(p)
        return p
    }

    RowLayout {
        width: essentials.width - essentials.leftPadding - essentials.rightPadding
        spacing: KvoAppStyle.margin * 2
        ColumnLayout {
            Layout.alignment: Qt.AlignTop
            Layout.fillWidth: true
            Layout.preferredWidth: 380
            spacing: KvoAppStyle.spacing
            LabelEdit {
                id: nameEdit
                objectName: "deviceNameEdit"
                label: qsTr("Device name")
                field.onTextEdited: essentials.edited()
                Layout.fillWidth: true
            }
            LabelComboBox {
                id: typeBox
                objectName: "deviceTypeBox"
                label: qsTr("Device type")
                model: essentials.typeCodes.map(DeviceUtils.typeTitle)
                currentIndex: essentials.typeCodes.indexOf(essentials.typeCode)
                // The server keeps the kind of a stored camera.
                enabled: essentials.isNew
                onActivated: {
                    essentials.typeCode = essentials.typeCodes[index]
                    essentials.edited()
                }
                Layout.fillWidth: true
            }
            KvoCheckBox {
                objectName: "useUrlBox"
                visible: essentials.typeCode === DeviceUtils.typeIpCamera
                text: qsTr("Use URL")
                checked: essentials.useUrl
                onToggled: {
                    essentials.useUrl = checked
                    essentials.edited()
                }
            }
            LabelEdit {
                id: urlEdit
                objectName: "urlEdit"
                visible: essentials.typeCode === DeviceUtils.typeIpCamera && essentials.useUrl
                label: qsTr("URL")
                field.placeholderText: essentials.exampleRtsp
                field.isValid: text === "" || DeviceUtils.isStreamUrl(text.trim())
                field.onTextEdited: essentials.edited()
                Layout.fillWidth: true
            }
            LabelEdit {
                id: ipEdit
                objectName: "ipEdit"
                visible: essentials.typeCode === DeviceUtils.typeIpCamera && !essentials.useUrl
                label: qsTr("IP address")
                field.placeholderText: "192.168.1.64"
                field.isValid: text === "" || DeviceUtils.isIpAddress(text.trim())
                field.onTextEdited: essentials.edited()
                Layout.fillWidth: true
            }
            LabelEdit {
                id: userEdit
                objectName: "userEdit"
                visible: ipEdit.visible
                label: qsTr("User name")
                field.onTextEdited: essentials.edited()
                Layout.fillWidth: true
            }
            LabelEdit {
                id: passwordEdit
                objectName: "passwordEdit"
                visible: ipEdit.visible
                label: qsTr("Password")
                field.echoMode: maskBox.checked ? TextInput.Password : TextInput.Normal
                field.onTextEdited: essentials.edited()
                Layout.fillWidth: true
            }
            KvoCheckBox {
                id: maskBox
                visible: ipEdit.visible
                text: qsTr("Mask password")
                checked: true
            }
            KvoText {
                visible: essentials.typeCode === DeviceUtils.typeIpCamera
                text: qsTr("Example of an RTSP address:") + "\n" + essentials.exampleRtsp
                color: KvoAppStyle.textDim
                font.pointSize: KvoAppStyle.fontSizeSmall
                elide: Text.ElideNone
                wrapMode: Text.WrapAnywhere
                Layout.fillWidth: true
            }
            LabelEdit {
                id: pathEdit
                objectName: "pathEdit"
                visible: essentials.typeCode === DeviceUtils.typeUsbCamera || essentials.typeCode === DeviceUtils.typeFile
                label: essentials.typeCode === DeviceUtils.typeUsbCamera ? qsTr("USB Source") : qsTr("File path")
                field.placeholderText: essentials.typeCode === DeviceUtils.typeUsbCamera ? "/dev/video0" : ""
                field.onTextEdited: essentials.edited()
                Layout.fillWidth: true
            }
            KvoText {
                objectName: "formProblem"
                text: essentials.problem
                visible: text !== ""
                color: KvoAppStyle.warning
                Layout.fillWidth: true
            }
            ItemSeparator { vertical: false; Layout.fillWidth: true }
            AdditionlSettings {
                id: additional
                Layout.fillWidth: true
                onEdited: essentials.edited()
            }
        }
        CameraPreviewPanel {
            id: previewPanel
            objectName: "cameraPreview"
            Layout.alignment: Qt.AlignTop
            Layout.preferredWidth: 360
            Layout.preferredHeight: 270
            deviceController: essentials.controller
            typeCode: essentials.typeCode
            // The address as it would be saved; nothing to show while it is incomplete.
            source: essentials.addressProblem === "" ? essentials.source : ""
        }
    }
}
