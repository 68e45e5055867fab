import QtQuick
import Velbrook.Controls
import Velbrook.Account

// The page behind the shell's Settings and Profile entries: a picker of the three sub-pages above the one
// shown. Opening it registers the profile controller that the sub-pages and their dialogs share.
MainContainer {
    id: page
    objectName: "profileView"

    // The sub-page to open with; afterwards only the picker changes it.
    property int startPage: ProfilePage.Profile
    property int shownPage: startPage
    readonly property ProfileAccess access: ProfileAccess {}
    readonly property ProfileController controller: access.controller

    // The container holds one child.
    Item {
        AppPicker {
            id: picker
            objectName: "profilePicker"
            y: 8
            width: parent.width
            items: [ProfilePage.Profile, ProfilePage.Settings, ProfilePage.Custom]
            selectedItem: page.shownPage
            labelOf: (item) => item === ProfilePage.Profile ? "Profilim"
                               : item === ProfilePage.Settings ? "Ayarlar" : "Özel Bildirimler"
            selectedColor: "#2196F3"
            itemWidth: 190
            onSelected: (item) => page.shownPage = item
        }

        Loader {
            id: subPage
            objectName: "profileSubPage"
            anchors.top: picker.bottom
            anchors.topMargin: 4
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            sourceComponent: page.shownPage === ProfilePage.Profile ? profile
                             : page.shownPage === ProfilePage.Settings ? settings : custom
        }

        Component {
            id: profile
            UserProfileView { controller: page.controller }
        }
        Component {
            id: settings
            UserSettingsView {}
        }
        Component {
            id: custom
            CustomNotifications { controller: page.controller }
        }
    }
}
