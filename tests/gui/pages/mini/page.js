// The assistant's page as the fixture serves it: the card forwards its page turns, the other
// windows read a stored image.
const card = new URLSearchParams(location.search).get("window") === "card";
import(card ? "./card-steps.js" : "./offline-image.js");
