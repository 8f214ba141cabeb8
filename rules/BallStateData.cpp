/*
 * Resets a ball's rule record at different depths and compares two records field by field.
 */
#include "rules/BallStateData.h"

namespace Voru::Core::Rule {

void BallStateData::Reset() {
    IsObjectBall = false;
    EventList.clear();
}

void BallStateData::ClearShotFlags() {
    KickShot = false;
    BankShot = false;
    ComboShot = false;
    CaromShot = false;
    KissShot = false;
}

// ID, Number and Type are left alone, so the record still stands for the same ball.
void BallStateData::ReOpen() {
    Reset();
    ClearShotFlags();
    KickShotIgFoul = false;
    BankShotIgFoul = false;
    ComboShotIgFoul = false;
    CaromShotIgFoul = false;
    KissShotIgFoul = false;
    InPocket = -1;
    HoleRound = -1;
    HoleIndex = -1;
    HolePlayer = -2;
}

// A field added to the record must be added here too, or two records that differ only in it
// compare equal. Contacts must match in order as well as content.
bool BallStateData::operator==(const BallStateData& o) const {
    return ID == o.ID && Number == o.Number && Type == o.Type && KickShot == o.KickShot && BankShot == o.BankShot &&
           ComboShot == o.ComboShot && CaromShot == o.CaromShot && KissShot == o.KissShot &&
           KickShotIgFoul == o.KickShotIgFoul && BankShotIgFoul == o.BankShotIgFoul &&
           ComboShotIgFoul == o.ComboShotIgFoul && CaromShotIgFoul == o.CaromShotIgFoul &&
           KissShotIgFoul == o.KissShotIgFoul && InPocket == o.InPocket && HoleRound == o.HoleRound &&
           HoleIndex == o.HoleIndex && IsObjectBall == o.IsObjectBall && HolePlayer == o.HolePlayer &&
           EventList == o.EventList;
}

} // namespace Voru::Core::Rule
