// The page's settings, kept in the browser as one JSON record with a version
// (the game reads and checks it: page_settings_record.h says what it holds).
// `page.settings` holds the settings in force; a part of the page that
// changes them calls `page.saveSettings()`, and the game takes them at once.
(function () {
  'use strict';
  const page = Module.page;
  const key = 'mopster.settings';
  page.settings = null;

  // The record as the browser keeps it; '' when there is none.
  page.settingsRecordText = () => {
    try {
      return localStorage.getItem(key) || '';
    } catch (e) {
      return '';
    }
  };

  // From the game: the settings in force, and with `store` kept as well.
  page.storeSettings = (text, store) => {
    page.settings = JSON.parse(text);
    if (!store) return true;
    try {
      localStorage.setItem(key, text);
      return true;
    } catch (e) {
      return false;
    }
  };

  page.saveSettings = () => {
    try {
      localStorage.setItem(key, JSON.stringify(page.settings));
    } catch (e) {
      console.warn('mopster: the settings cannot be kept in this browser');
    }
    if (page.backend) Module._mopster_settings_changed(page.backend);
  };
})();
