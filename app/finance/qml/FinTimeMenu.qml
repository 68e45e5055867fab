import QtQuick
import Velbrook.Controls
import Velbrook.Finance

// The finance page's period menu: the shared menu over the controller's period.
PeriodMenu {
    objectName: "finTimeMenu"

    required property FinController controller

    state: controller.period
    onChosen: (period) => controller.changeFinPeriod(period)
}
