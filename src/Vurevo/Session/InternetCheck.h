// Whether the internet is there, judged by a probe about once a second.
#pragma once

#include "Engine/Scene/Routine.h"

enum class ProbeState { Waiting, Answered, NoNetwork };

// Tells how one probe stands. The probe is given up with it.
using SentProbe = std::function<ProbeState()>;

// To the host that the settings name, or else to the server.
SentProbe ProbeTheHost();

// Keeps `access` up to date, for ever.
Routine CheckInternet(std::reference_wrapper<bool> access, std::function<SentProbe()> send);
