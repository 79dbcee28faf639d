// The pointer kept in the window and "Reduce flashing": the settings' two lines and the window.
#include "comfortChoices.h"

#include "programExit.h"

namespace {

const programExit host("gamehost");

}  // namespace

comfortChoices::comfortChoices(launcherSettings* settings) : settings(settings) {
    keep = settings && settings->keepPointer();
    flash.setOn(settings && settings->reduceFlashing());
}

std::string comfortChoices::choose(bool keepPointer, bool reduceFlashing) {
    keep = keepPointer;
    if (reduceFlashing != flash.on()) flash.setOn(reduceFlashing);
    if (!settings) return std::string();
    settings->setKeepPointer(keepPointer);
    settings->setReduceFlashing(reduceFlashing);
    if (settings->save()) return std::string();
    host.say(settings->error);
    return settings->errorToShow();
}
