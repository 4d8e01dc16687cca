import "./look/base.css";
import "./ball/ball.css";
import "./panel/panel.css";
import {mountPage} from "./page.jsx";

mountPage(document.getElementById("root"), window.location.search);
