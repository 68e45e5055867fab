import QtQuick
import Velbrook.Controls
import Velbrook.Milk

// The milk page's period menu: the shared menu over the period of the view shown.
PeriodMenu {
    objectName: "milkTimeMenu"

    required property MilkController controller
    readonly property bool dairy: controller.milkPage === 0

    state: dairy ? controller.dairyPeriod : controller.cowPeriod
    onChosen: (period) => dairy ? controller.changeDairyMilkPeriod(period) : controller.changeCowMilkPeriod(period)
}
