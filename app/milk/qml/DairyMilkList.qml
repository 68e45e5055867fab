import QtQuick
import QtQuick.Controls
import Velbrook.Controls
import Velbrook.Milk

// The whole dairy's days of the range, each expandable into its records.
Item {
    id: list
    objectName: "dairyMilkList"

    required property MilkController controller
}
