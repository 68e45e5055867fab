import QtQuick
import Velbrook.Controls
import Velbrook.Events

// The event log's period menu: the shared menu over the controller's period.
PeriodMenu {
    id: menu
    objectName: "evtTimeMenu"

    required property EventsController controller

    state: controller.period
    onChosen: (period) => controller.changeEvtPeriod(period)
}
