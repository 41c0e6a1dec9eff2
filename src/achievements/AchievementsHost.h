// What the achievements object asks of the shell: the network flag and the shell's connectivity
// alert. The shell implements it; screens follow the sign-in through the shell's signInChanged.
#pragma once

namespace zembra {

class AchievementsHost {
public:
    virtual ~AchievementsHost() = default;

    virtual bool isNetConnectionAvailable() const = 0;
    virtual void showNetConnectionAlert() = 0;
};

}  // namespace zembra
