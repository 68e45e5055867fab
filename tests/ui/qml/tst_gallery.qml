import QtQuick
import QtQuick.Controls
import QtTest
import Velbrook.Core
import Velbrook.Controls
import UiTest

// Renders the gallery of shared controls and saves screenshots of it for review.
TestCase {
    id: tc
    name: "Gallery"
    when: windowShown
    visible: true
    width: 1280
    height: 1000

    Component { id: galleryComponent; Gallery {} }
    Component {
        id: dialogComponent
        AppDialog {
            dialogWidth: 420
            draggable: true
            maxHeight: 320
            title: DialogAppBar {
                title: "Süt Kaydı Ekle"
                leading: SmallIconButton { iconName: "close"; iconColor: "#FF5252"; pressAction: () => {} }
            }
            content: Column {
                spacing: 8
                AppEditText { width: parent.width; label: "Süt Miktarı (lt)"; text: "18,5" }
                ToastText { width: parent.width; text: "Miktar sıfırdan büyük olmalı"; color: Qt.rgba(1, 0, 0, 0.9); duration: 3600000 }
            }
            actions: [
                AppTextButton { text: "İptal"; pressAction: () => {} },
                SmallButton { text: "Kaydet"; pressAction: () => {} }
            ]
        }
    }

    // Distinct colours on a coarse grid: a blank or unstyled page has only a few.
    function colours(image) {
        const seen = {}
        let count = 0
        for (let y = 0; y < image.height; y += 6) {
            for (let x = 0; x < image.width; x += 6) {
                const p = image.pixel(x, y)
                const key = p.r + "," + p.g + "," + p.b
                if (!seen[key]) {
                    seen[key] = true
                    count++
                }
            }
        }
        return count
    }
    // Laid out and every picture loaded, in the item and in the popups over it: a grab then shows it all.
    function settled(root) {
        if (isPolishScheduled(root) || root.status === Image.Loading)
            return false
        for (let i = 0; i < root.children.length; ++i)
            if (!settled(root.children[i]))
                return false
        return true
    }
    function shoot(item, file) {
        tryVerify(() => settled(item) && settled(Overlay.overlay), 5000)
        waitForRendering(item)
        const image = grabImage(item)
        image.save(UiTest.screenshotDir + "/" + file)
        return image
    }

    function test_gallery() {
        UiTest.setLocale("tr_TR")
        const g = createTemporaryObject(galleryComponent, tc)
        verify(g)
        findChild(g, "focusedField").forceActiveFocus()
        AppController.showToast("Kayıt başarısız: ağıl İzmir'de ışık yok", 60000)
        const image = shoot(g, "ui_gallery.png")
        verify(colours(image) > 60, "the page shows the theme's colours")

        const d = createTemporaryObject(dialogComponent, tc)
        d.open()
        tryVerify(() => d.opened && d.height > 0)
        shoot(g, "ui_gallery_dialog.png")
        d.close()
        tryVerify(() => !d.visible)

        const dates = findChild(g, "dateField")
        mouseClick(findChild(dates, "dateBox"))
        tryVerify(() => dates.picker !== null && dates.picker.opened)
        shoot(g, "ui_gallery_picker.png")
        dates.picker.close()
        AppController.showToast("", 1)
    }
}
