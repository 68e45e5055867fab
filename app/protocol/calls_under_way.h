#pragma once

#include <QStringList>

// The farm-service calls the app has sent whose reply has not come back yet, over every client. Read and
// changed on the GUI thread only.
int callsUnderWay();
// Their endpoints' paths, one per call.
QStringList callPathsUnderWay();
