import QtQuick
import QtQuick.Dialogs
import Velbrook.Core

// The system's open-file dialog for pictures. A chosen file is made ready for upload (turned upright,
// made smaller when wide) and reported through picked(path); cancelling or a file that is not a picture
// reports nothing.
FileDialog {
    id: dialog
    signal picked(string path)

    fileMode: FileDialog.OpenFile
    nameFilters: ["Images (*.jpg *.jpeg *.png *.gif *.bmp *.webp *.heic *.tif *.tiff)"]
    onAccepted: {
        const path = AppImagePicker.prepareUpload(selectedFile)
        if (path !== "")
            dialog.picked(path)
    }
}
