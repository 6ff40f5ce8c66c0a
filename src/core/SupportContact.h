#pragma once

#include <QString>

// The last line of the messages about damaged files: whom to send the file to. The address is the
// setting [Support] "Email".
QString SupportContactLine();

// The support contact's e-mail address: [Support] "Email".
QString SupportEmail();
