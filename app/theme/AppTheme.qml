pragma Singleton
import QtQuick
import Velbrook.Theme

// The one light theme of the application: colours, the type scale and the styles of the components.
// Shared controls read it; the window applies its colours and font to the toolkit's own controls.
QtObject {
    id: theme

    // The platform's user-interface font, with the type scale's sizes and weights.
    readonly property string fontFamily: ThemeSupport.textFamily
    readonly property string iconFamily: ThemeSupport.iconFamily

    // The theme's own colours (the default colour of SmallButton), apart from the colour scheme below.
    readonly property color primary: "#00BEA6"
    readonly property color primaryDark: "#00B2A6"
    readonly property color primaryLight: "#BBDEFB"
    readonly property color scaffold: "#F4FBF8"
    readonly property color canvas: "#F4FBF8"
    readonly property color cardColor: "#F4FBF8"
    readonly property color secondaryHeader: "#E3F2FD"
    readonly property color disabledColor: "#61000000"
    readonly property color dividerColor: "#1F161D1C"
    readonly property color focusColor: "#1F000000"
    readonly property color highlightColor: "#66BCBCBC"
    readonly property color hoverColor: "#0A000000"
    readonly property color splashColor: "#66C8C8C8"
    readonly property color unselectedColor: "#8A000000"
    readonly property color iconColor: "#DE000000"
    readonly property color primaryIconColor: "white"

    // Colours the shared controls use beyond the theme (the toolkit's palette shades).
    readonly property color grey: "#9E9E9E"
    readonly property color grey400: "#BDBDBD"
    readonly property color grey600: "#757575"
    readonly property color grey700: "#616161"
    readonly property color grey50: "#FAFAFA"
    readonly property color grey200: "#EEEEEE"
    readonly property color grey300: "#E0E0E0"
    readonly property color red: "#F44336"
    readonly property color black87: "#DE000000"
    readonly property color black54: "#8A000000"
    readonly property color black38: "#61000000"

    readonly property QtObject scheme: QtObject {
        readonly property color primary: "#006A60"
        readonly property color textOnPrimary: "white"
        readonly property color primaryContainer: "#9EF2E4"
        readonly property color textOnPrimaryContainer: "#00201C"
        readonly property color primaryFixed: "#9EF2E4"
        readonly property color primaryFixedDim: "#82D5C8"
        readonly property color textOnPrimaryFixed: "#00201C"
        readonly property color textOnPrimaryFixedVariant: "#005048"
        readonly property color secondary: "#4A635F"
        readonly property color textOnSecondary: "white"
        readonly property color secondaryContainer: "#CCE8E2"
        readonly property color textOnSecondaryContainer: "#05201C"
        readonly property color secondaryFixed: "#CCE8E2"
        readonly property color secondaryFixedDim: "#B1CCC6"
        readonly property color textOnSecondaryFixed: "#05201C"
        readonly property color textOnSecondaryFixedVariant: "#334B47"
        readonly property color tertiary: "#456179"
        readonly property color textOnTertiary: "white"
        readonly property color tertiaryContainer: "#CCE5FF"
        readonly property color textOnTertiaryContainer: "#001E31"
        readonly property color tertiaryFixed: "#CCE5FF"
        readonly property color tertiaryFixedDim: "#ADCAE6"
        readonly property color textOnTertiaryFixed: "#001E31"
        readonly property color textOnTertiaryFixedVariant: "#2D4961"
        readonly property color error: "#BA1A1A"
        readonly property color textOnError: "white"
        readonly property color errorContainer: "#FFDAD6"
        readonly property color textOnErrorContainer: "#410002"
        readonly property color surface: "#F4FBF8"
        readonly property color textOnSurface: "#161D1C"
        readonly property color textOnSurfaceVariant: "#3F4947"
        readonly property color surfaceDim: "#D5DBD9"
        readonly property color surfaceBright: "#F4FBF8"
        readonly property color surfaceContainerLowest: "white"
        readonly property color surfaceContainerLow: "#EFF5F2"
        readonly property color surfaceContainer: "#E9EFED"
        readonly property color surfaceContainerHigh: "#E3EAE7"
        // Not given by the design: the toolkit falls back to the surface for it.
        readonly property color surfaceContainerHighest: surface
        readonly property color surfaceTint: primary
        readonly property color outline: "#6F7977"
        readonly property color outlineVariant: "#BEC9C6"
        readonly property color shadow: "black"
        readonly property color scrim: "black"
        readonly property color inverseSurface: "#2B3230"
        readonly property color textOnInverseSurface: "#ECF2EF"
        readonly property color inversePrimary: "#82D5C8"
    }

    // The type scale: size, weight and letter spacing in the fonts, line heights beside them.
    readonly property color textColor: "#161D1C"
    readonly property color primaryTextColor: "#F4FBF8"

    function style(size, weight, spacing) {
        return Qt.font({ family: fontFamily, pixelSize: size, weight: weight, letterSpacing: spacing })
    }

    readonly property QtObject type: QtObject {
        readonly property font displayLarge: theme.style(57, Font.Normal, -0.25)
        readonly property font displayMedium: theme.style(45, Font.Normal, 0)
        readonly property font displaySmall: theme.style(36, Font.Normal, 0)
        readonly property font headlineLarge: theme.style(32, Font.Normal, 0)
        readonly property font headlineMedium: theme.style(28, Font.Normal, 0)
        readonly property font headlineSmall: theme.style(24, Font.Normal, 0)
        readonly property font titleLarge: theme.style(22, Font.Normal, 0)
        readonly property font titleMedium: theme.style(16, Font.Medium, 0.15)
        readonly property font titleSmall: theme.style(14, Font.Medium, 0.1)
        readonly property font labelLarge: theme.style(14, Font.Medium, 0.1)
        readonly property font labelMedium: theme.style(12, Font.Medium, 0.5)
        readonly property font labelSmall: theme.style(11, Font.Medium, 0.5)
        readonly property font bodyLarge: theme.style(16, Font.Normal, 0.5)
        readonly property font bodyMedium: theme.style(14, Font.Normal, 0.25)
        readonly property font bodySmall: theme.style(12, Font.Normal, 0.4)
    }

    readonly property QtObject lineHeight: QtObject {
        readonly property int displayLarge: 64
        readonly property int displayMedium: 52
        readonly property int displaySmall: 44
        readonly property int headlineLarge: 40
        readonly property int headlineMedium: 36
        readonly property int headlineSmall: 32
        readonly property int titleLarge: 28
        readonly property int titleMedium: 24
        readonly property int titleSmall: 20
        readonly property int labelLarge: 20
        readonly property int labelMedium: 16
        readonly property int labelSmall: 16
        readonly property int bodyLarge: 24
        readonly property int bodyMedium: 20
        readonly property int bodySmall: 16
    }

    // Component styles.
    readonly property QtObject appBar: QtObject {
        readonly property color background: "#E9EFED"
        readonly property color foreground: "#161D1C"
        readonly property int elevation: 2
        readonly property color surfaceTint: Qt.rgba(0, 0x6A / 255, 0x60 / 255, 0.10)
        readonly property font titleFont: theme.style(18, Font.DemiBold, 0.15)
    }

    readonly property QtObject elevatedButton: QtObject {
        readonly property color background: "#006A60"
        readonly property color foreground: "white"
        readonly property int radius: 2
        readonly property int horizontalPadding: 20
        readonly property int verticalPadding: 14
        readonly property font font: theme.style(15, Font.Medium, 0.1)
    }

    readonly property QtObject floatingButton: QtObject {
        readonly property color background: "#00B2A6"
        readonly property color foreground: "white"
    }

    readonly property QtObject input: QtObject {
        readonly property color labelColor: "#3F4947"
        readonly property color hintColor: Qt.rgba(0x3F / 255, 0x49 / 255, 0x47 / 255, 0.70)
        readonly property color border: "#6F7977"
        readonly property int borderWidth: 1
        readonly property color focusedBorder: "#006A60"
        readonly property int focusedBorderWidth: 2
        readonly property int radius: 6
        readonly property int labelGap: 4
    }

    readonly property QtObject card: QtObject {
        readonly property color color: "#F4FBF8"
        readonly property int elevation: 3
        readonly property int radius: 8
    }

    // The toolkit's plain button.
    readonly property QtObject legacyButton: QtObject {
        readonly property int minWidth: 88
        readonly property int height: 36
        readonly property int horizontalPadding: 16
        readonly property int radius: 2
    }

    // The shared text-button style: rounder corners, compact height.
    readonly property QtObject textButtonStyle: QtObject {
        readonly property int radius: 10
        readonly property int height: 32
        readonly property int horizontalPadding: 8
    }
}
