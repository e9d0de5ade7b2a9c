// How the window system sends the repeats of a held key.
//
// An X server sends each repeat as a release and a press of one time
// stamp, which the toolkit tells from two quick presses of the key only by
// their time (and takes presses a program sends in one millisecond for
// repeats). Asked (XKB's detectable auto-repeat, for this program's
// connection alone), it sends the repeats as presses alone, with no release
// between them until the key goes up.
#pragma once

// Asks the X server of the running application for repeats without
// releases; true when it will send them so. False on any other window
// system, or a server without the XKB extension.
bool AskForUnreleasedKeyRepeats();
