#pragma once
// Outfits worn at the start of a run since the daily mission was handed out: the worn outfit's
// ID joins the daily record's list once (what an outfit-wearing mission counts).
void RecordWornOutfitAtRunStart();
