import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velbrook.Core
import Velbrook.Controls

// Every shared control in its normal, disabled and error states, with the theme's colours and type
// scale, for the screenshot of the tests. Not part of the app.
Rectangle {
    id: gallery
    width: 1280
    height: 1000
    color: AppTheme.scaffold

    Material.theme: Material.Light
    Material.primary: AppTheme.scheme.primary
    Material.accent: AppTheme.scheme.primary

    property string name: "Sarıkız"
    property string tag: ""
    property string password: "gizli şifre"
    property string notes: "Doğum kolay geçti.\nBuzağı sağlıklı, ılık su verildi."
    property var birth: new Date(2024, 3, 23)
    property string inlineMessage: "Küpe numarası boş olamaz!"
    readonly property var noop: () => {}

    component Heading: Text {
        Layout.topMargin: 6
        textFormat: Text.PlainText
        font: AppTheme.type.titleMedium
        color: AppTheme.textColor
    }
    component Swatch: Column {
        property color swatch
        property string label
        spacing: 2
        Rectangle {
            width: 84
            height: 34
            radius: 6
            color: parent.swatch
            border.width: 1
            border.color: AppTheme.scheme.outlineVariant
        }
        Text {
            width: 84
            text: parent.label
            textFormat: Text.PlainText
            font: AppTheme.type.labelSmall
            color: AppTheme.textColor
            elide: Text.ElideRight
        }
    }

    RowLayout {
        anchors.fill: parent
        anchors.margins: 16
        spacing: 24

        // Left: the theme.
        ColumnLayout {
            Layout.preferredWidth: 380
            Layout.alignment: Qt.AlignTop
            spacing: 6

            Heading { text: "Renkler / colours" }
            GridLayout {
                columns: 4
                rowSpacing: 4
                columnSpacing: 6
                Swatch { swatch: AppTheme.primary; label: "primary" }
                Swatch { swatch: AppTheme.primaryDark; label: "primaryDark" }
                Swatch { swatch: AppTheme.primaryLight; label: "primaryLight" }
                Swatch { swatch: AppTheme.secondaryHeader; label: "secondaryHeader" }
                Swatch { swatch: AppTheme.scheme.primary; label: "scheme.primary" }
                Swatch { swatch: AppTheme.scheme.primaryContainer; label: "primaryContainer" }
                Swatch { swatch: AppTheme.scheme.secondary; label: "secondary" }
                Swatch { swatch: AppTheme.scheme.secondaryContainer; label: "secondaryContainer" }
                Swatch { swatch: AppTheme.scheme.tertiary; label: "tertiary" }
                Swatch { swatch: AppTheme.scheme.tertiaryContainer; label: "tertiaryContainer" }
                Swatch { swatch: AppTheme.scheme.error; label: "error" }
                Swatch { swatch: AppTheme.scheme.errorContainer; label: "errorContainer" }
                Swatch { swatch: AppTheme.scheme.surface; label: "surface" }
                Swatch { swatch: AppTheme.scheme.surfaceContainer; label: "surfaceContainer" }
                Swatch { swatch: AppTheme.scheme.outline; label: "outline" }
                Swatch { swatch: AppTheme.scheme.inverseSurface; label: "inverseSurface" }
            }

            Heading { text: "Yazı ölçeği / type scale" }
            Repeater {
                model: ["displaySmall", "headlineMedium", "headlineSmall", "titleLarge", "titleMedium",
                        "titleSmall", "bodyLarge", "bodyMedium", "bodySmall", "labelLarge", "labelMedium",
                        "labelSmall"]
                Text {
                    required property string modelData
                    Layout.fillWidth: true
                    text: modelData + " " + AppTheme.type[modelData].pixelSize + " · Ağıl İşçi ğüşıöç"
                    textFormat: Text.PlainText
                    font: AppTheme.type[modelData]
                    color: AppTheme.textColor
                    elide: Text.ElideRight
                }
            }
        }

        // Middle: buttons and messages.
        ColumnLayout {
            Layout.preferredWidth: 400
            Layout.alignment: Qt.AlignTop
            spacing: 8

            Heading { text: "Düğmeler / buttons" }
            Row {
                spacing: 8
                SmallButton { text: "Kaydet"; pressAction: gallery.noop }
                SmallButton { text: "Şişe"; iconName: "plus"; color: "#2196F3"; pressAction: gallery.noop }
                SmallButton { text: "Kaydet" }
                SmallButton { text: ""; iconName: "delete"; color: "#F44336"; pressAction: gallery.noop }
            }
            Row {
                spacing: 8
                MediumButton { color: "#006A60"; text: "Ekle"; iconName: "plus"; pressAction: gallery.noop }
                MediumButton { color: "#F44336"; text: "İptal"; iconName: "close"; pressAction: gallery.noop }
                MediumButton { color: "#FFEB3B"; text: "Bilgi"; iconName: "information"; pressAction: gallery.noop }
                MediumButton { color: "#006A60"; text: "Çıkar"; iconName: "exit-to-app" }
            }
            Row {
                spacing: 8
                AppLargeButton { color: "#00B2A6"; textColor: "white"; text: "Giriş Yap"; iconName: "login"; minWidth: 224; pressAction: gallery.noop }
                AppLargeButton { color: "#00B2A6"; text: "Giriş Yap"; iconName: "login"; minWidth: 150 }
            }
            Row {
                spacing: 8
                SmallIconButton { iconName: "close"; iconColor: "red"; iconSize: 24; tooltip: "Kapat"; pressAction: gallery.noop }
                SmallIconButton { iconName: "pencil"; iconColor: "white"; color: "#2196F3"; pressAction: gallery.noop }
                SmallIconButton { iconName: "pencil"; iconColor: "white"; color: "#2196F3" }
                SmallIconButton { iconName: "delete"; iconColor: "red" }
                DropdownLikeButton {
                    tooltip: "Boğa Seçiniz"
                    color: "#FAFAFA"
                    tapAction: gallery.noop
                    image: AppIcon { name: "cow"; size: 30; color: "#795548" }
                }
            }
            Row {
                spacing: 8
                AppTextButton { text: "İptal"; pressAction: gallery.noop }
                AppTextButton { text: "Sil"; textColor: "#EF5350"; pressAction: gallery.noop }
                AppTextButton { text: "Kapat" }
            }

            Heading { text: "Başlık çubuğu / dialog bar" }
            DialogAppBar {
                Layout.fillWidth: true
                title: "Yeni Hayvan Kaydı"
                leading: SmallIconButton { iconName: "close"; iconColor: "#FF5252"; iconSize: 26; pressAction: gallery.noop }
                trailing: MediumButton { color: "#00B2A6"; text: "Kaydet"; iconName: "content-save"; pressAction: gallery.noop }
            }
            DialogAppBar {
                Layout.fillWidth: true
                title: "Ayarlar · ortalanmış başlık"
                centerTitle: true
                fontSize: 18
            }

            Heading { text: "Mesajlar / messages" }
            ToastText {
                Layout.fillWidth: true
                text: gallery.inlineMessage
                color: Qt.rgba(1, 0, 0, 0.9)
                duration: 3600000
            }
            ToastText {
                Layout.fillWidth: true
                text: "Kayıt başarıyla güncellendi: İnek ığdır"
                color: Qt.rgba(0x2E / 255, 0x7D / 255, 0x32 / 255, 0.9)
                duration: 3600000
            }
            UyarText { text: "Tohumlama kaydı bulunamadı!"; color: AppTheme.black54 }
            UyarText { text: "Buzağı kaydı bulunamadı!"; color: AppTheme.black54 }
        }

        // Right: fields.
        ColumnLayout {
            Layout.fillWidth: true
            Layout.alignment: Qt.AlignTop
            spacing: 4

            Heading { text: "Alanlar / fields" }
            AppEditText {
                objectName: "filledField"
                Layout.fillWidth: true
                label: "Hayvan Adı"
                text: gallery.name
                onChanged: (t) => gallery.name = t
            }
            AppEditText {
                objectName: "focusedField"
                Layout.fillWidth: true
                label: "Küpe Numarası"
                hint: "Örn. TR 34 123456"
                text: gallery.tag
                onChanged: (t) => gallery.tag = t
            }
            AppEditText {
                Layout.fillWidth: true
                label: "Küpe Numarası"
                text: ""
                errorText: "Küpe numarası boş olamaz"
            }
            AppEditText {
                Layout.fillWidth: true
                label: "Irk"
                text: "Simmental (değiştirilemez)"
                disabled: true
            }
            AppEditText {
                Layout.fillWidth: true
                label: "Şifre"
                isPassword: true
                text: gallery.password
                onChanged: (t) => gallery.password = t
            }
            AppEditText {
                Layout.fillWidth: true
                label: "Notlar"
                maxLines: 3
                fontSize: 16
                text: gallery.notes
                onChanged: (t) => gallery.notes = t
            }
            AppEditText {
                Layout.fillWidth: true
                label: "Arama · küçük alan"
                fontSize: 14
                fieldSize: FieldSize.Small
                prefix: AppIcon { name: "magnify"; size: 18; color: AppTheme.grey600 }
                text: ""
            }
            DateEditText {
                objectName: "dateField"
                Layout.fillWidth: true
                label: "Doğum Tarihi"
                date: gallery.birth
                textAlign: Text.AlignLeft
                fontSize: 17
                onChanged: (d) => gallery.birth = d
            }
            DateEditText {
                Layout.fillWidth: true
                date: new Date(2026, 0, 5)
                textAlign: Text.AlignRight
                fontSize: 16
                onChanged: (d) => {}
            }
        }
    }

    ToastView {
        anchors.fill: parent
    }
}
