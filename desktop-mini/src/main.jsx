import "./look/base.css";
import "./ball/ball.css";
import "./panel/panel.css";
import "./settings/settings.css";
import "./card/card.css";
import "./offline/offline.css";
import {mountPage} from "./page.jsx";

mountPage(document.getElementById("root"), window.location.search);
