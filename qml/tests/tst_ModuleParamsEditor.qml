import QtQuick 2.13
import QtTest 1.2
import "../devices/deviceEditor"
import "../devices/DeviceUtils.js" as DeviceUtils

Item {
    id: root
    width: 700
    height: 1400

    // One parameter of each kind, as the server describes a module.
    readonly property var fiveKinds: [
        { name: "roi", type: "roi", title: "Region of interest",
          value: [{ x: 0, y: 0 }, { x: 1, y: 0 }, { x: 1, y: 1 }, { x: 0, y: 1 }] },
        { name: "showMask", type: "check_box", title: "Show motion mask", value: false },
        { name: "sensitivity", type: "interval", title: "Sensitivity", min: 1, max: 100, step: 1, value: 50 },
        { name: "region", type: "value_field", title: "Plate region", value: "eu" },
        { name: "classes", type: "list", title: "Objects to detect", available: ["person", "car", "dog"], value: ["person"] }
    ]

    ModuleParamsEditor {
        id: editor
        width: 640
    }

    TestCase {
        name: "ModuleParamsEditor"
        when: windowShown

        function init() {
            editor.params = JSON.parse(JSON.stringify(root.fiveKinds))
            wait(0)
        }

        function editorOf(name) {
            var e = editor.editorOf(name)
            verify(e !== null, "an editor for " + name)
            return e
        }

        function test_each_type_gets_its_editor_with_the_module_value() {
            compare(editor.problem, "")
            compare(editorOf("roi").editorType, "roi")
            compare(editorOf("showMask").editorType, "check_box")
            compare(editorOf("showMask").checked, false)
            var slider = editorOf("sensitivity")
            compare(slider.editorType, "interval")
            compare(slider.from, 1)
            compare(slider.to, 100)
            compare(slider.value, 50)
            var field = editorOf("region")
            compare(field.editorType, "value_field")
            compare(field.text, "eu")
            var list = editorOf("classes")
            compare(list.editorType, "list")
            compare(list.selector.leftTitle, "Available objects")
            compare(list.selector.rightTitle, "Selected objects")
            compare(list.selector.selected, ["person"])
            compare(list.selector.available, ["car", "dog"])
            compare(editor.changedParams(), [], "nothing edited, nothing to send")
            verify(!editor.isDirty)
        }

        // Only what the user changed goes to the server, with the value in the server's form.
        function test_edits_become_the_changed_parameters() {
            editorOf("showMask").toggle()
            editorOf("showMask").toggled()
            editorOf("sensitivity").value = 80
            editorOf("sensitivity").moved()
            var field = editorOf("region")
            field.text = "ru"
            field.field.textEdited()
            verify(editorOf("classes").selector.moveRight("car"))
            var crop = findChild(editorOf("roi"), "roiFullFrame").parent.parent
            crop.setPoints([{ x: 0, y: 0 }, { x: 1, y: 0 }, { x: 1, y: 0.2 }, { x: 0, y: 0.2 }])
            verify(editor.isDirty)
            var changed = {}
            var list = editor.changedParams()
            for (var i = 0; i < list.length; ++i)
                changed[list[i].name] = list[i].value
            compare(list.length, 5)
            compare(changed.showMask, true)
            compare(changed.sensitivity, 80)
            compare(changed.region, "ru")
            compare(changed.classes, ["person", "car"])
            compare(changed.roi.length, 4)
            compare(changed.roi[2].y, 0.2)
            // A value set back to the module's own is not sent.
            editorOf("sensitivity").value = 50
            editorOf("sensitivity").moved()
            compare(editor.changedParams().length, 4)
        }

        function test_numeric_value_field_stays_a_number() {
            editor.params = [{ name: "maxSeconds", type: "value_field", title: "Time", value: 60 }]
            wait(0)
            var field = editorOf("maxSeconds")
            compare(field.text, "60")
            field.text = "90"
            field.field.textEdited()
            compare(editor.changedParams(), [{ name: "maxSeconds", value: 90 }])
        }

        function test_region_keeps_at_least_three_corners() {
            var crop = findChild(editorOf("roi"), "roiFullFrame").parent.parent
            crop.addPoint(0.5, 0.1)
            compare(crop.points.length, 5)
            verify(crop.removePoint(0))
            verify(crop.removePoint(0))
            compare(crop.points.length, 3)
            verify(!crop.removePoint(0), "a region needs three corners")
            crop.movePoint(0, 1.7, -0.3)
            compare(crop.points[0].x, 1, "corners stay inside the picture")
            compare(crop.points[0].y, 0)
        }

        function test_malformed_lists_show_the_error_and_no_editors_data() {
            return [
                { tag: "not a list", params: { name: "roi" } },
                { tag: "entry without name", params: [{ type: "check_box", value: true }] },
                { tag: "unknown type", params: [{ name: "x", type: "slider", value: 1 }] },
                { tag: "region of two points", params: [{ name: "roi", type: "roi", value: [{ x: 0, y: 0 }, { x: 1, y: 1 }] }] },
                { tag: "point outside the picture", params: [{ name: "roi", type: "roi", value: [{ x: 0, y: 0 }, { x: 2, y: 0 }, { x: 1, y: 1 }] }] },
                { tag: "interval without range", params: [{ name: "s", type: "interval", value: 5 }] },
                { tag: "check box with text", params: [{ name: "c", type: "check_box", value: "yes" }] },
                { tag: "list with unknown item", params: [{ name: "l", type: "list", available: ["car"], value: ["boat"] }] },
                { tag: "same name twice", params: [{ name: "c", type: "check_box", value: true }, { name: "c", type: "check_box", value: false }] }
            ]
        }
        function test_malformed_lists_show_the_error_and_no_editors(data) {
            editor.params = data.params
            wait(0)
            verify(editor.problem !== "")
            verify(editor.errorText.indexOf("Module params error:") === 0, editor.errorText)
            var shown = findChild(editor, "moduleParamsError")
            verify(shown.visible)
            compare(shown.text, editor.errorText)
            compare(editor.editorOf("roi"), null)
            compare(editor.editorOf("c"), null)
            compare(editor.changedParams(), [])
        }
    }

    TestCase {
        name: "DeviceAddresses"
        when: windowShown

        function test_masking_and_validation() {
            compare(DeviceUtils.maskUrlPassword("rtsp://admin:secret@10.0.0.5:554/live"), "rtsp://admin:***@10.0.0.5:554/live")
            compare(DeviceUtils.maskUrlPassword("rtsp://10.0.0.5/live"), "rtsp://10.0.0.5/live")
            compare(DeviceUtils.maskUrlPassword("/dev/video0"), "/dev/video0")
            verify(DeviceUtils.isIpAddress("192.168.1.64"))
            verify(!DeviceUtils.isIpAddress("192.168.1.256"))
            verify(DeviceUtils.isIpAddress("fe80::1"))
            verify(DeviceUtils.isIpAddress("2001:db8:0:0:0:0:2:1"))
            verify(!DeviceUtils.isIpAddress("2001:db8::2::1"))
            verify(!DeviceUtils.isIpAddress("camera.local"))
            verify(DeviceUtils.isStreamUrl("rtsp://admin:12345@192.168.1.64:554/Streaming/Channels/101"))
            verify(DeviceUtils.isStreamUrl("http://cam.example/mjpg"))
            verify(DeviceUtils.isStreamUrl("rtsp://[fe80::1]:554/"))
            verify(!DeviceUtils.isStreamUrl("ftp://cam/x"))
            verify(!DeviceUtils.isStreamUrl("rtsp://"))
            verify(!DeviceUtils.isStreamUrl("rtsp://cam:99999/"))
        }

        function test_ip_camera_address_round_trip() {
            var url = DeviceUtils.rtspUrl("10.1.2.3", "admin", "p@ss:1")
            compare(url, "rtsp://admin:p%40ss%3A1@10.1.2.3:554/")
            compare(DeviceUtils.parseRtspUrl(url), { ip: "10.1.2.3", user: "admin", password: "p@ss:1" })
            compare(DeviceUtils.parseRtspUrl(DeviceUtils.rtspUrl("fe80::1", "", "")), { ip: "fe80::1", user: "", password: "" })
            compare(DeviceUtils.parseRtspUrl("rtsp://10.1.2.3:554/stream1"), null, "another path is a URL of its own")
            compare(DeviceUtils.withCredentials("rtsp://old:x@10.0.0.9/live", "admin", "pw"), "rtsp://admin:pw@10.0.0.9/live")
            compare(DeviceUtils.withCredentials("rtsp://10.0.0.9/live", "", ""), "rtsp://10.0.0.9/live")
            compare(DeviceUtils.credentialsOf(DeviceUtils.withCredentials("http://cam/x", "op", "p@ss:1")), { user: "op", password: "p@ss:1" })
            compare(DeviceUtils.credentialsOf("rtsp://viewer@10.0.0.9/live"), { user: "viewer", password: "" })
            compare(DeviceUtils.credentialsOf("rtsp://10.0.0.9/a@b"), { user: "", password: "" }, "an @ in the path is no user")
            compare(DeviceUtils.credentialsOf("rtsp://u:%E0%A4%A@h/"), { user: "u", password: "%E0%A4%A" }, "bad escapes are kept as they are")
            compare(DeviceUtils.credentialsOf("/dev/video0"), { user: "", password: "" })
        }
    }
}
