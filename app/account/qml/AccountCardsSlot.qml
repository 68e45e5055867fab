import QtQuick

// The account page's own cards around the members list: "top" holds the account card, "bottom" the
// join-another-farm card and the delete or leave button. Empty until those cards arrive.
Column {
    id: slot

    // "top" or "bottom".
    property string part: "top"

    spacing: 10
}
