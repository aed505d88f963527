// The screens of the account and of the ways to earn money besides racing.
#pragma once

#include "Content/Screens/Theme.h"

// Services that stay through every scene.
void BuildUpdateScreen(Object& service);
void BuildAdCard(Object& service);
void BuildDailyReward(Object& service);

// For the menu's top bar: the daily reward, the ad that pays, and the account with the promo field.
void AddEconomyButtons(Object& row);

// For the finish window: the offer to double the reward, and now and then an ad unasked.
void AddFinishAds(Object& window, Object& row);
