/*
 * Constant texts of two-letter codes that a test table can name instead of repeating. Many differ
 * by a code or two, and the order of the codes is part of each text.
 */
#pragma once

#include <QString>

// The category lists that an event entry may offer, as their codes joined by blanks, for the tables of
// the offer rules.
namespace EventOfferLists {

// The one list with SK, and the one where KO stands before AY.
inline const QString buz = QStringLiteral("HG SK KO AY DW DD");
inline const QString besi = QStringLiteral("HG AY KO DW DD");
inline const QString tosunYoung = QStringLiteral("HG AY KO DW DD");
// tosunYoung with BA put in before DD.
inline const QString tosunOld = QStringLiteral("HG AY KO DW BA DD");
inline const QString duveYoung = QStringLiteral("HG KG AY KO DW DD");
inline const QString duveMiddle = QStringLiteral("HG KG AY KO DW BA DD");
inline const QString duveOld = QStringLiteral("HG KG TY AY KO DW BA DD");
// Here KA follows TY, while in openKa it precedes TY, so the two orders do not compare equal as
// texts.
inline const QString disi = QStringLiteral("DY HG KG TY KA AY KO DW DD");
inline const QString openNoKa = QStringLiteral("DY HG KG TY AY KO DW BA DD");
inline const QString openKa = QStringLiteral("DY HG KG KA TY AY KO DW BA DD");
inline const QString tohumlu = QStringLiteral("HG KG TY GK AY KO DW DD");
inline const QString gecSagmal = QStringLiteral("HG KG TY GK KA AY KO DW DD");
inline const QString gebe150 = QStringLiteral("DY HG KG TY AB GK AY KO DW DD");
inline const QString gebe185 = QStringLiteral("DY HG KG TY AB GK KA AY KO DW DD");
inline const QString gebeLater = QStringLiteral("DY HG KG TY AB KA AY KO DW DD");
// The one list without DW.
inline const QString calvingSoon = QStringLiteral("DY KA AB HG AY KO DD");

} // namespace EventOfferLists
